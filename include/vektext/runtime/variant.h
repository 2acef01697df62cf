#pragma once
// The variant that properties, the property bag and play scripts pass around:
// empty, boolean, 16-bit and 32-bit integers, single, double, string or a font
// object. A font travels by reference (shared), as the host's font objects do:
// a change made through one holder is seen by every other.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace vektext {

// A font object. Fields are public: a font is plain data shared by reference.
struct Font {
  std::string name = "Sans Serif";  // face name
  double size = 8.25;               // points
  // The styles.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::int16_t weight = 400;  // 400 regular, 700 bold
  std::int16_t charset = 0;   // character set number of the face

  bool operator==(const Font&) const = default;  // the same contents
};

// A font object as properties hold it: shared by every holder.
using FontRef = std::shared_ptr<Font>;

// Deep copy, for hosts that want an independent font.
FontRef cloneFont(const FontRef& font);

// The value of a variant that holds nothing.
struct Empty {
  bool operator==(const Empty&) const = default;  // every Empty is equal
};

// One value of one of the types above.
class Variant {
 public:
  // The types, in the order of the alternatives it holds.
  enum class Type { Empty, Boolean, Integer, Long, Single, Double, String, Font };

  // An empty variant, or one holding the value given.
  Variant() = default;
  Variant(Empty) {}
  Variant(bool b) : v_(b) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(std::int32_t l) : v_(l) {}
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(FontRef f) : v_(std::move(f)) {}

  Type type() const { return static_cast<Type>(v_.index()); }  // the type held
  bool isEmpty() const { return type() == Type::Empty; }       // holds nothing
  bool isNumeric() const;                                      // a boolean or a number

  // Typed access; each requires the matching type(), and throws
  // std::bad_variant_access for another (callers convert with convert.h).
  bool asBool() const { return std::get<bool>(v_); }
  std::int16_t asInteger() const { return std::get<std::int16_t>(v_); }
  std::int32_t asLong() const { return std::get<std::int32_t>(v_); }
  float asSingle() const { return std::get<float>(v_); }
  double asDouble() const { return std::get<double>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }
  const FontRef& asFont() const { return std::get<FontRef>(v_); }

  // Same type and same value; fonts compare by their contents.
  bool operator==(const Variant& other) const;

 private:
  std::variant<Empty, bool, std::int16_t, std::int32_t, float, double, std::string, FontRef> v_;
};

// The type's name in messages: "empty", "boolean", "integer", ...
const char* typeName(Variant::Type type);

}  // namespace vektext
