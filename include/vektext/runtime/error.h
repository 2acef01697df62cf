#pragma once
// Run-time errors of the control: a number and a description, raised as a C++
// exception to whoever called the property, method or notification. Numbers
// follow the host platform's numbering so that hosts can switch on them.

#include <cstdint>
#include <exception>
#include <string>

namespace vektext {

// The numbers the control and its hosts raise.
enum class ErrorNumber : std::int32_t {
  InvalidCall = 5,             // "Invalid procedure call or argument"
  Overflow = 6,                // "Overflow"
  OutOfMemory = 7,             // "Out of memory"
  DivisionByZero = 11,         // "Division by zero"
  TypeMismatch = 13,           // "Type mismatch"
  FileNotFound = 53,           // "File not found"
  FileAccess = 75,             // "Path/File access error"
  ObjectRequired = 424,        // "Object required"
  InvalidFileFormat = 321,     // "Invalid file format"
  InvalidPropertyValue = 380,  // "Invalid property value"
  ReadOnlyProperty = 383,      // "Property is read-only"
  MemberNotSupported = 438,    // "Object doesn't support this property or method"
};

// The standard description of each number above.
const char* standardDescription(ErrorNumber number);

// An error of the control, raised as a C++ exception.
class Error : public std::exception {
 public:
  explicit Error(ErrorNumber number);                   // standard description
  Error(ErrorNumber number, std::string description);   // own description
  Error(std::int32_t number, std::string description);  // any number (host errors)

  std::int32_t number() const noexcept { return number_; }                  // the number, as the host sees it
  const std::string& description() const noexcept { return description_; }  // the text shown to the host
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::int32_t number_;      // the error's number, as the host sees it
  std::string description_;  // human-readable text shown to the host
};

}  // namespace vektext
