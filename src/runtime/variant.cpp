/*
 * Supplies Variant's numeric test, equality and type names, plus a deep copy of font references.
 */
#include "vektext/runtime/variant.h"

namespace vektext {

FontRef cloneFont(const FontRef& font) {
  // Copies the Font itself, so changes to the copy leave the original alone; a null reference
  // stays null.
  return font ? std::make_shared<Font>(*font) : nullptr;
}

// Boolean counts as numeric here, alongside the number types.
bool Variant::isNumeric() const {
  switch (type()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double: return true;
    default: return false;
  }
}

bool Variant::operator==(const Variant& other) const {
  if (type() != other.type()) return false;
  // Fonts compare by contents, not by pointer: two null references are equal, while one null and
  // one not are unequal.
  if (type() == Type::Font) {
    const FontRef& a = asFont();
    const FontRef& b = other.asFont();
    if (!a || !b) return a == b;
    return *a == *b;
  }
  return v_ == other.v_;
}

const char* typeName(Variant::Type type) {
  switch (type) {
    case Variant::Type::Empty: return "empty";
    case Variant::Type::Boolean: return "boolean";
    case Variant::Type::Integer: return "integer";
    case Variant::Type::Long: return "long";
    case Variant::Type::Single: return "single";
    case Variant::Type::Double: return "double";
    case Variant::Type::String: return "string";
    case Variant::Type::Font: return "font";
  }
  return "unknown";
}

}  // namespace vektext
