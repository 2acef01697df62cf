#pragma once
// A JSON document as the form file's reader needs it. A general JSON tree
// forgets two things the reader must see: an object's members keep every
// occurrence of a name, in file order, so that a key written twice can be
// refused; and each number keeps its text as written, so that a single is
// read from its decimal text directly (reading it through a double first can
// round it to the neighbouring single).
//
// Each value and member also keeps where it starts in the text, so that a
// refusal of what the reader finds there can give its line and column.
//
// The parsing is the JSON library's; it never throws here. A document that
// is not JSON or nests too deeply comes back as an error text with its line
// and column. A number beyond a double stops the parse too, but the reader
// can still say what it belongs to: the document then holds what was read up
// to that number (each container still open is the last item or member of
// its parent), and `overflow` says where the number is and which member it
// was the value of.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vektext::formfile::detail {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Boolean, Integer, Decimal, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;          // Boolean
  std::int64_t integer = 0;      // Integer; a larger whole number is kept as INT64_MAX (out of every range)
  double number = 0.0;           // Integer and Decimal: the value as a double
  std::string text;              // String: the text (UTF-8); Integer and Decimal: the number as written
  std::vector<JsonValue> items;  // Array
  std::vector<JsonMember> members;  // Object, in file order, duplicates kept
  std::size_t offset = 0;           // of its first byte in the text

  bool isNumber() const { return kind == Kind::Integer || kind == Kind::Decimal; }
  // The first member of that name, or nullptr.
  const JsonValue* find(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
  std::size_t offset = 0;  // of the name's opening quote in the text
};

// A number too large for a double, where the parse stopped.
struct JsonOverflow {
  std::size_t offset = 0;  // of its first byte in the text
  std::string text;        // the number as written
  std::string member;      // the member whose value it is; empty in a list or alone
  std::size_t depth = 0;   // how many containers hold it
};

struct JsonParse {
  JsonValue document;  // empty after an error, but for an overflow (see above)
  std::string error;   // empty when the text was parsed
  std::optional<JsonOverflow> overflow;
};

JsonParse parseJson(std::string_view text, std::size_t maxDepth);

// Where a text stops being UTF-8 (RFC 3629: no overlong forms, surrogates or
// code points beyond U+10FFFF), and what is wrong there; empty `what` when
// the whole text is UTF-8.
struct Utf8Check {
  std::size_t offset = 0;  // of the first byte of the faulty character
  std::size_t length = 0;  // its bytes, as far as they belong to it
  const char* what = "";
};
Utf8Check checkUtf8(std::string_view text);

// "line 3, column 17" (both from 1, columns in characters) of a byte offset.
std::string lineAndColumn(std::string_view text, std::size_t offset);

// How a value found in a file is shown in a message: numbers as written,
// strings quoted, "a list", "an object". A number or string longer than some
// 40 characters is cut there and its length told: "1234...(5000 characters)".
std::string describeFound(const JsonValue& value);

}  // namespace vektext::formfile::detail
