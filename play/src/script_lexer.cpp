/*
 * Splits one script line into tokens and reads tokens as values. tokenize rejects a line that is
 * not valid UTF-8, then cuts it at spaces and tabs; a token that opens with a double quote is a
 * literal whose escapes are decoded, and any other token is a bare word kept as written.
 * parseValue, parseWhole and parseNumber then read a token. Bare words must first match the
 * integer or decimal shape checked here, and only then does std::from_chars convert them, so the
 * number syntax does not follow the C locale. Every failure raises ScriptError.
 */
#include "vektext/play/script_lexer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "vektext/runtime/utf8.h"

namespace vektext::play {
namespace {

// Only space and tab separate tokens; any other character, a newline included, stays inside a
// token.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns the value of one hex digit in either case, or -1 so that callers can test for a bad
// digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// -?[0-9]+
bool isInteger(std::string_view s) {
  // A lone "-" leaves nothing after the sign, and the empty string leaves nothing at all; both are
  // refused here.
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!isDigit(s[i])) return false;
  return true;
}

// -?[0-9]+\.[0-9]+([eE][+-]?[0-9]+)?
bool isDecimal(std::string_view s) {
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  // Moves the shared index i past a run of digits and reports whether it consumed at least one.
  auto digits = [&] {
    std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i > start;
  };
  if (!digits()) return false;
  // A dot with digits on both sides is required, so "1", "1e5", ".5" and "5." are all refused.
  if (i == s.size() || s[i] != '.') return false;
  ++i;
  if (!digits()) return false;
  if (i == s.size()) return true;
  // Example "1.5e-3": the digits 1, the dot and the digits 5 leave i at 'e', then the sign and 3
  // are consumed, and i reaches the end.
  if (s[i] != 'e' && s[i] != 'E') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digits()) return false;
  return i == s.size();
}

// Each caller here passes only text that has matched isInteger or isDecimal.
double toDoubleLocaleFree(std::string_view s) {
  double d = 0.0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), d);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large: an infinity of the right sign; too small: zero.
    bool large = s.find_first_of("eE") == std::string_view::npos || s[s.find_first_of("eE") + 1] != '-';
    double mag = large ? std::numeric_limits<double>::infinity() : 0.0;
    return s[0] == '-' ? -mag : mag;
  }
  return d;
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
  if (!utf8::isValid(line)) throw ScriptError("the line is not valid UTF-8");
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // Trailing blanks end the loop without making an empty token, so a blank line gives no tokens.
    if (i == line.size()) break;
    Token t;
    if (line[i] == '"') {
      // The flag keeps a quoted "True" or "5" apart from the bare word, so parseValue reads it as
      // a string.
      t.literal = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          t.text += c;
          continue;
        }
        // A backslash as the last character of the line has nothing left to escape.
        if (i == line.size()) throw ScriptError("unterminated escape in string literal");
        char e = line[i++];
        switch (e) {
          case '"': t.text += '"'; break;
          case '\\': t.text += '\\'; break;
          case 'n': t.text += '\n'; break;
          case 'r': t.text += '\r'; break;
          case 't': t.text += '\t'; break;
          case 'x': {
            // Each digit is bounds-checked on its own, so "\x4" at the end of the line raises
            // instead of reading past it.
            int hi = i < line.size() ? hexDigit(line[i]) : -1;
            int lo = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
            if (hi < 0 || lo < 0) throw ScriptError("\\x needs two hex digits");
            // Example "\x41": hi 4 and lo 1 give 65, the character 'A'.
            utf8::append(t.text, static_cast<char32_t>(hi * 16 + lo));  // the character U+00HH
            i += 2;
            break;
          }
          case 'u': {
            // \u{H...}: one to six hex digits, a code point that is not a surrogate.
            if (i == line.size() || line[i] != '{') throw ScriptError("\\u needs {hex digits}");
            // The first '}' after the brace closes the escape, and the digits lie between the two
            // braces.
            std::size_t close = line.find('}', i);
            if (close == std::string_view::npos) throw ScriptError("\\u{ without }");
            std::string_view digits = line.substr(i + 1, close - i - 1);
            char32_t cp = 0;
            // The length is checked before any digits are added, so cp never exceeds 0xFFFFFF and
            // cannot overflow.
            if (digits.empty() || digits.size() > 6) throw ScriptError("\\u{} needs one to six hex digits");
            for (char d : digits) {
              const int v = hexDigit(d);
              if (v < 0) throw ScriptError("\\u{} needs one to six hex digits");
              cp = cp * 16 + static_cast<char32_t>(v);
            }
            if (!utf8::isCharacter(cp))
              throw ScriptError("\\u{" + std::string(digits) +
                                "} is not a character (a surrogate or beyond 10FFFF)");
            utf8::append(t.text, cp);
            // Reading resumes after the '}', because the loop has not moved i past the braces.
            i = close + 1;
            break;
          }
          default: throw ScriptError(std::string("unknown escape \\") + e);
        }
      }
      // The line ended inside the literal.
      if (!closed) throw ScriptError("unterminated string literal");
      // A literal must end the line or be followed by a blank, so "a"b is refused, just as ab"c"
      // is refused below.
      if (i < line.size() && !isBlank(line[i])) throw ScriptError("blank expected after string literal");
    } else {
      std::size_t start = i;
      while (i < line.size() && !isBlank(line[i])) {
        if (line[i] == '"') throw ScriptError("blank expected before string literal");
        ++i;
      }
      // A bare word has no escapes; its bytes are copied as they are.
      t.text = std::string(line.substr(start, i - start));
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// Tries, in order: quoted string, the keywords True, False and Empty, then integer, then decimal;
// anything else is an error.
Variant parseValue(const Token& token) {
  if (token.literal) return Variant(token.text);
  const std::string& s = token.text;
  // The keywords are case-sensitive, so "true" matches none of them and falls through to the
  // error.
  if (s == "True") return Variant(true);
  if (s == "False") return Variant(false);
  if (s == "Empty") return Variant();
  if (isInteger(s)) {
    std::int32_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // An integer that fits in 32 bits stays an integer; "2147483648" does not fit and becomes the
    // double 2147483648.0.
    if (res.ec == std::errc()) return Variant(v);
    return Variant(toDoubleLocaleFree(s));
  }
  if (isDecimal(s)) return Variant(toDoubleLocaleFree(s));
  throw ScriptError("not a value: " + s);
}

// Unlike parseValue, this never falls back to a double: an integer outside the 32-bit range is an
// error.
std::int32_t parseWhole(const Token& token, const char* what) {
  std::int32_t v = 0;
  const std::string& s = token.text;
  if (token.literal || !isInteger(s)) throw ScriptError(std::string(what) + " must be a whole number: " + s);
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc()) throw ScriptError(std::string(what) + " is out of range: " + s);
  return v;
}

// The integer shape is accepted too, so "5" reads as 5.0.
double parseNumber(const Token& token, const char* what) {
  const std::string& s = token.text;
  if (token.literal || !(isInteger(s) || isDecimal(s)))
    throw ScriptError(std::string(what) + " must be a number: " + s);
  return toDoubleLocaleFree(s);
}

}  // namespace vektext::play
