#include "vektext/runtime/convert.h"

#include <cmath>
#include <limits>

#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext {
namespace {

// Compares ASCII without regard to case, and is true only when both strings end together: "TRUE"
// matches "true", but "truer" and "tru" do not.
bool equalsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The string a variant holds: the control's texts are UTF-8, and a string
// that is not is refused before anything is converted or stored.
const std::string& utf8String(const Variant& v) {
  if (!utf8::isValid(v.asString())) throw Error(ErrorNumber::InvalidCall);
  return v.asString();
}

// Rounding comes before the range check, so for Integer 32767.4 passes but 32767.5 rounds to 32768
// and raises Overflow.
double wholeInRange(double v, double lo, double hi) {
  if (std::isnan(v)) throw Error(ErrorNumber::Overflow);
  double r = roundHalfEven(v);
  if (r < lo || r > hi) throw Error(ErrorNumber::Overflow);
  return r;
}

}  // namespace

// Examples: 2.5 has floor 2 and a diff of exactly 0.5, and 2 is even, so it gives 2. 3.5 gives 4,
// and -2.5 has floor -3, which is odd, so it gives -2.
double roundHalfEven(double v) {
  // nearbyint honours the current rounding mode, which is round-to-nearest-even
  // unless someone changed it; compute the tie rule explicitly to be safe.
  double f = std::floor(v);
  double diff = v - f;
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1.0;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double toDouble(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return 0.0;
    // True converts to -1 and false to 0.
    case Variant::Type::Boolean: return v.asBool() ? -1.0 : 0.0;
    case Variant::Type::Integer: return v.asInteger();
    case Variant::Type::Long: return v.asLong();
    case Variant::Type::Single: return v.asSingle();
    case Variant::Type::Double: return v.asDouble();
    case Variant::Type::String: {
      auto n = numericText(utf8String(v));
      if (!n) throw Error(ErrorNumber::TypeMismatch);
      return *n;
    }
    case Variant::Type::Font: break;
  }
  throw Error(ErrorNumber::TypeMismatch);
}

float toSingle(const Variant& v) {
  if (v.type() == Variant::Type::Single) return v.asSingle();
  double d = toDouble(v);
  // Infinite and NaN doubles skip this check and are cast as they are.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    // Values that round to the largest single still fit.
    float f = static_cast<float>(d);
    if (std::isinf(f)) throw Error(ErrorNumber::Overflow);
    return f;
  }
  return static_cast<float>(d);
}

std::int32_t nearestLong(double v) {
  return static_cast<std::int32_t>(wholeInRange(v, -2147483648.0, 2147483647.0));
}

std::int16_t nearestInteger(double v) {
  return static_cast<std::int16_t>(wholeInRange(v, -32768.0, 32767.0));
}

std::int16_t toInteger(const Variant& v) {
  if (v.type() == Variant::Type::Integer) return v.asInteger();
  return nearestInteger(toDouble(v));
}

std::int32_t toLong(const Variant& v) {
  if (v.type() == Variant::Type::Long) return v.asLong();
  return nearestLong(toDouble(v));
}

// The whole unsigned 32-bit range is accepted as well as negative values, and it keeps its bits:
// 2147483648 becomes -2147483648 and 4294967295 becomes -1.
std::int32_t toColour(const Variant& v) {
  if (v.type() == Variant::Type::Long) return v.asLong();
  double r = wholeInRange(toDouble(v), -2147483648.0, 4294967295.0);
  auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(r));
  return static_cast<std::int32_t>(bits);
}

// Strings "true" and "false" in any case are matched before a numeric reading. Any other string
// must read as a number, and a non-zero number is true.
bool toBool(const Variant& v) {
  if (v.type() == Variant::Type::Boolean) return v.asBool();
  if (v.type() == Variant::Type::String) {
    if (equalsIgnoringCase(utf8String(v), "true")) return true;
    if (equalsIgnoringCase(v.asString(), "false")) return false;
  }
  return toDouble(v) != 0.0;
}

// Booleans become "True" or "False", and singles and doubles go through singleText and
// generalText; Font and any other type raise TypeMismatch.
std::string toText(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return {};
    case Variant::Type::Boolean: return v.asBool() ? "True" : "False";
    case Variant::Type::Integer: return std::to_string(v.asInteger());
    case Variant::Type::Long: return std::to_string(v.asLong());
    case Variant::Type::Single: return singleText(v.asSingle());
    case Variant::Type::Double: return generalText(v.asDouble());
    case Variant::Type::String: return utf8String(v);
    case Variant::Type::Font: break;
  }
  throw Error(ErrorNumber::TypeMismatch);
}

// A font Variant that holds an empty reference is refused just like a Variant of another type.
FontRef toFont(const Variant& v) {
  if (v.type() == Variant::Type::Font && v.asFont()) return v.asFont();
  throw Error(ErrorNumber::TypeMismatch);
}

}  // namespace vektext
