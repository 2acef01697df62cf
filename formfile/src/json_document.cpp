#include "json_document.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "vektext/runtime/value_text.h"

namespace vektext::formfile::detail {
namespace {

using nlohmann::json;

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string plainMessage(const char* what) {
  std::string_view m(what);
  if (!m.empty() && m.front() == '[') {
    if (auto close = m.find("] "); close != std::string_view::npos) m.remove_prefix(close + 2);
  }
  return std::string(m);
}

// Hands the text to the JSON library byte by byte and notes the last byte it
// took. The library's parse events carry no position; with this, each event
// knows how far the library has read when it comes.
class TrackingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackingIterator(const char* at, const char** lastRead) : at_(at), lastRead_(lastRead) {}
  reference operator*() const {
    *lastRead_ = at_;
    return *at_;
  }
  TrackingIterator& operator++() {
    ++at_;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++at_;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** lastRead_;
};

// Builds the document from the library's parse events. Each container being
// filled is the last element of its parent's list while it is open, and
// nothing else is added to the parent meanwhile, so the pointers on the stack
// stay valid.
//
// Where a token starts: an event comes when the library has read its token
// (and, after a number, one byte more). The token starts at the first byte
// after the previous event's last byte that is not white space, a comma or a
// colon; the byte read past a number is one of those or a closing bracket,
// whose own event comes next.
class Builder {
 public:
  Builder(std::string_view text, std::size_t maxDepth, JsonParse& out)
      : text_(text), maxDepth_(maxDepth), out_(out) {}

  const char** lastRead() { return &lastRead_; }

  bool null() { return put(JsonValue{}); }
  bool boolean(bool b) {
    JsonValue v;
    v.kind = JsonValue::Kind::Boolean;
    v.boolean = b;
    return put(std::move(v));
  }
  bool number_integer(json::number_integer_t n) {
    JsonValue v;
    v.kind = JsonValue::Kind::Integer;
    v.integer = n;
    v.number = static_cast<double>(n);
    v.text = std::to_string(n);
    return put(std::move(v));
  }
  bool number_unsigned(json::number_unsigned_t n) {
    JsonValue v;
    v.kind = JsonValue::Kind::Integer;
    constexpr auto kMax = static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
    v.integer = n > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(n);
    v.number = static_cast<double>(n);
    v.text = std::to_string(n);
    return put(std::move(v));
  }
  bool number_float(json::number_float_t d, const json::string_t& written) {
    JsonValue v;
    v.kind = JsonValue::Kind::Decimal;
    v.number = d;
    v.text = written;
    return put(std::move(v));
  }
  bool string(json::string_t& s) {
    JsonValue v;
    v.kind = JsonValue::Kind::String;
    v.text = std::move(s);
    return put(std::move(v));
  }
  bool binary(json::binary_t&) { return fail("binary data is not JSON text"); }
  bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    keyOffset_ = tokenStart();
    return true;
  }
  bool end_object() {
    tokenStart();
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
  bool end_array() {
    tokenStart();
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    if (e.id == kNumberOverflow) {
      // The document read so far is kept, so that the reader can name what
      // the number belongs to. The message shows only the number's start.
      JsonOverflow overflow;
      overflow.offset = tokenStart();
      overflow.text = token;
      if (!stack_.empty() && stack_.back()->kind == JsonValue::Kind::Object) overflow.member = key_;
      overflow.depth = stack_.size();
      JsonValue shown;
      shown.kind = JsonValue::Kind::Decimal;
      shown.text = token;
      fail(lineAndColumn(text_, overflow.offset) +
           ": a number beyond the range of a double: " + describeFound(shown));
      out_.overflow = std::move(overflow);
      return false;
    }
    std::string message = plainMessage(e.what());
    // Syntax errors say where already.
    if (message.find(" line ") == std::string::npos)
      message = lineAndColumn(text_, position) + ": " + message;
    return fail(message);
  }

 private:
  bool fail(std::string message) {
    if (out_.error.empty()) out_.error = std::move(message);
    return false;
  }

  // Adds a value to the container open now (or makes it the document) and
  // gives where it went.
  JsonValue* add(JsonValue&& v) {
    v.offset = tokenStart();
    if (stack_.empty()) {
      out_.document = std::move(v);
      return &out_.document;
    }
    JsonValue& parent = *stack_.back();
    if (parent.kind == JsonValue::Kind::Object) {
      parent.members.push_back(JsonMember{std::move(key_), std::move(v), keyOffset_});
      key_.clear();
      return &parent.members.back().value;
    }
    parent.items.push_back(std::move(v));
    return &parent.items.back();
  }
  bool put(JsonValue&& v) {
    add(std::move(v));
    return true;
  }
  bool open(JsonValue::Kind kind) {
    if (stack_.size() >= maxDepth_)
      return fail(lineAndColumn(text_, tokenStart()) + ": nested deeper than " + std::to_string(maxDepth_) +
                  " levels (a form file nests 5 deep)");
    JsonValue v;
    v.kind = kind;
    stack_.push_back(add(std::move(v)));
    return true;
  }

  // Where the token of the event being handled starts (see above).
  std::size_t tokenStart() {
    std::size_t at = next_;
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\n' ||
                                 text_[at] == '\r' || text_[at] == ',' || text_[at] == ':'))
      ++at;
    if (lastRead_) next_ = static_cast<std::size_t>(lastRead_ - text_.data()) + 1;
    return std::min(at, text_.size());
  }

  static constexpr int kNumberOverflow = 406;  // the library's "number overflow"

  std::string_view text_;
  std::size_t maxDepth_;
  JsonParse& out_;
  std::vector<JsonValue*> stack_;
  std::string key_;                 // the name of the member whose value comes next
  std::size_t keyOffset_ = 0;       // where that name starts
  const char* lastRead_ = nullptr;  // the last byte the library took
  std::size_t next_ = 0;            // where the next token's start is looked for
};

}  // namespace

std::string lineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // continuation bytes belong to the character before
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Utf8Check checkUtf8(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The length a lead byte announces, and the range its second byte must
    // fall in (narrower after E0, ED, F0 and F4).
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    const char* narrowFault = "";
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) lo = 0xA0, narrowFault = "an overlong form";
      if (b == 0xED) hi = 0x9F, narrowFault = "a surrogate half (U+D800 to U+DFFF)";
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) lo = 0x90, narrowFault = "an overlong form";
      if (b == 0xF4) hi = 0x8F, narrowFault = "a code point beyond U+10FFFF";
    } else {
      const char* what = b <= 0xBF   ? "a continuation byte without a character before it"
                         : b <= 0xC1 ? "an overlong form"
                                     : "a byte that no UTF-8 character starts with";
      return {i, 1, what};
    }
    std::size_t got = 1;
    for (; got < length && i + got < text.size(); ++got) {
      const unsigned char c = byte(i + got);
      if (c < 0x80 || c > 0xBF) break;
      if (got == 1 && (c < lo || c > hi)) return {i, 2, narrowFault};
    }
    if (got < length) return {i, got, "a character cut short"};
    i += length;
  }
  return {};
}

const JsonValue* JsonValue::find(std::string_view name) const {
  for (const JsonMember& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

JsonParse parseJson(std::string_view text, std::size_t maxDepth) {
  JsonParse result;
  Builder builder(text, maxDepth, result);
  try {
    bool ok = json::sax_parse(TrackingIterator(text.data(), builder.lastRead()),
                              TrackingIterator(text.data() + text.size(), builder.lastRead()), &builder);
    if (!ok && result.error.empty()) result.error = "not JSON";
  } catch (const json::exception& e) {
    // The parser reports through parse_error; this only guards the promise
    // that no exception of the library leaves the reader.
    result.error = plainMessage(e.what());
    result.overflow.reset();
  }
  if (!result.error.empty() && !result.overflow) result.document = JsonValue{};
  return result;
}

std::string describeFound(const JsonValue& value) {
  // Some 40 characters of a long text, cut between whole characters.
  constexpr std::size_t kShown = 40;
  auto shown = [](std::string_view text) {
    if (text.size() <= kShown) return std::pair{text, false};
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::pair{text.substr(0, cut), true};
  };
  auto length = [](std::string_view text) {
    std::size_t characters = 0;
    for (char ch : text) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return "... (" + std::to_string(characters) + " characters)";
  };
  switch (value.kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.boolean ? "true" : "false";
    case JsonValue::Kind::Integer:
    case JsonValue::Kind::Decimal: {
      auto [text, cut] = shown(value.text);
      return std::string(text) + (cut ? length(value.text) : "");
    }
    case JsonValue::Kind::String: {
      auto [text, cut] = shown(value.text);
      return quote(text) + (cut ? length(value.text) : "");
    }
    case JsonValue::Kind::Array: return "a list";
    case JsonValue::Kind::Object: return "an object";
  }
  return "?";
}

}  // namespace vektext::formfile::detail
