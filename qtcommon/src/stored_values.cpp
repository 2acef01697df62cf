/*
 * Converts values between Qt and the control's stored variants. storedValue maps one QVariant by
 * its meta type, storedValues applies it to each map entry to fill a PropertyStore, and qtValue
 * turns a variant back into a QVariant. Whole numbers go through wholeNumber, so a number that
 * fits 32 bits becomes an integer and a colour property, found through findProperty, keeps its
 * unsigned 32-bit pattern.
 */
#include "stored_values.h"

#include <cmath>
#include <cstdint>

#include "utf16.h"
#include "vektext/runtime/error.h"

namespace vektext::qt {
namespace {

constexpr double kLongMin = -2147483648.0;
constexpr double kLongMax = 2147483647.0;
constexpr double kPatternMax = 4294967295.0;  // the largest 32-bit pattern

bool isColourKey(std::string_view key) {
  const vekText::PropertyInfo* property = vekText::findProperty(key);
  return property && property->colour;
}

// A whole number: an integer where it fits (a colour's 32-bit pattern up to
// 0xFFFFFFFF), else a double.
Variant wholeNumber(double n, bool colour) {
  if (n >= kLongMin && n <= kLongMax) return static_cast<std::int32_t>(n);
  // Only a colour keeps values above kLongMax: 0x80000005 (2147483653) goes through uint32 to
  // int32 -2147483643, which has the same bits.
  if (colour && n > 0 && n <= kPatternMax) return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
  return n;
}

}  // namespace

Variant storedValue(std::string_view key, const QVariant& value, const FontFromQt& font) {
  const QMetaType type = value.metaType();
  switch (type.id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    // Every signed width is widened to qlonglong, then to double, so one range check in
    // wholeNumber covers all of them.
    case QMetaType::LongLong: return wholeNumber(static_cast<double>(value.toLongLong()), isColourKey(key));
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return wholeNumber(static_cast<double>(value.toULongLong()), isColourKey(key));
    case QMetaType::Float: return value.toFloat();
    case QMetaType::Double: {
      // JavaScript has only numbers: a whole one is an integer where it fits.
      const double d = value.toDouble();
      // Only finite, integral doubles are candidates: 1.0 becomes Long 1 and 12.5 stays a double.
      // A non-colour 3e9 comes back from wholeNumber as a double, so it also falls through to d.
      if (std::isfinite(d) && d == std::floor(d)) {
        const Variant whole = wholeNumber(d, isColourKey(key));
        if (whole.type() == Variant::Type::Long) return whole;
      }
      return d;
    }
    case QMetaType::QString: return toUtf8(value.toString());
    case QMetaType::QFont: return font(value.value<QFont>());
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return Empty{};
    default: break;
  }
  // An enumeration is never treated as a colour, whatever its key.
  if (type.flags() & QMetaType::IsEnumeration)
    return wholeNumber(static_cast<double>(value.toLongLong()), false);
  if (value.canConvert<QString>()) return toUtf8(value.toString());
  throw Error(ErrorNumber::TypeMismatch);
}

PropertyStore storedValues(const QVariantMap& values, const FontFromQt& font) {
  PropertyStore store;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const std::string key = toUtf8(it.key());
    store.set(key, storedValue(key, it.value(), font));
  }
  return store;
}

QVariant qtValue(const vekText::PropertyInfo& property, const Variant& value, const FontToQt& font) {
  switch (value.type()) {
    case Variant::Type::Empty: return {};
    case Variant::Type::Boolean: return value.asBool();
    case Variant::Type::Integer: return static_cast<int>(value.asInteger());
    case Variant::Type::Long:
      // This reverses the conversion at 26: -2147483643 becomes quint32 0x80000005 again.
      if (property.colour) return static_cast<quint32>(value.asLong());
      return static_cast<int>(value.asLong());
    case Variant::Type::Single: return value.asSingle();
    case Variant::Type::Double: return value.asDouble();
    case Variant::Type::String: return fromUtf8(value.asString());
    case Variant::Type::Font: return value.asFont() ? font(*value.asFont()) : QVariant();
  }
  return {};
}

}  // namespace vektext::qt
