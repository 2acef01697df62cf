#pragma once
// Splits one line of a play script into words and string literals, and reads
// VALUE tokens. Malformed input raises ScriptError with a message for the user.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vektext/runtime/variant.h"

namespace vektext::play {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Token {
  std::string text;      // a word as written, or a literal's decoded bytes
  bool literal = false;  // written as a string literal in double quotes
};

std::vector<Token> tokenize(std::string_view line);

// A VALUE: integer (32-bit when it fits, else double), decimal, string
// literal, True, False or Empty.
Variant parseValue(const Token& token);

// A whole number argument (N, W, H, ...), within the 32-bit range.
std::int32_t parseWhole(const Token& token, const char* what);
// A number argument (X, Y): an integer or a decimal.
double parseNumber(const Token& token, const char* what);

}  // namespace vektext::play
