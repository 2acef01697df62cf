/*
 * Builds runtime errors from a number and a description. The ErrorNumber constructor takes its
 * text from standardDescription, and the int32 constructor keeps any number with the description
 * it is given.
 */
#include "vektext/runtime/error.h"

namespace vektext {

// A value that matches no listed case falls through to the general application-defined text.
const char* standardDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidCall: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::DivisionByZero: return "Division by zero";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::FileAccess: return "Path/File access error";
    case ErrorNumber::ObjectRequired: return "Object required";
    case ErrorNumber::InvalidFileFormat: return "Invalid file format";
    case ErrorNumber::InvalidPropertyValue: return "Invalid property value";
    case ErrorNumber::ReadOnlyProperty: return "Property is read-only";
    case ErrorNumber::MemberNotSupported: return "Object doesn't support this property or method";
  }
  return "Application-defined or object-defined error";
}

Error::Error(ErrorNumber number) : Error(number, standardDescription(number)) {}

Error::Error(ErrorNumber number, std::string description)
    : number_(static_cast<std::int32_t>(number)), description_(std::move(description)) {}

// The number is stored as it is given, so codes outside ErrorNumber keep their own value.
Error::Error(std::int32_t number, std::string description)
    : number_(number), description_(std::move(description)) {}

}  // namespace vektext
