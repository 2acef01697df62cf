#include "json_document.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "vektext/headless/trace_format.h"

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

// Builds the document from the library's parse events. Each container being
// filled is the last element of its parent's list while it is open, and
// nothing else is added to the parent meanwhile, so the pointers on the stack
// stay valid.
class Builder {
 public:
  Builder(std::string_view text, std::size_t maxDepth, JsonParse& out)
      : text_(text), maxDepth_(maxDepth), out_(out) {}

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
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    std::string message = plainMessage(e.what());
    // Syntax errors say where already; an overflowing number does not.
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
    if (stack_.empty()) {
      out_.document = std::move(v);
      return &out_.document;
    }
    JsonValue& parent = *stack_.back();
    if (parent.kind == JsonValue::Kind::Object) {
      parent.members.push_back(JsonMember{std::move(key_), std::move(v)});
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
      return fail("nested deeper than " + std::to_string(maxDepth_) + " levels (a form file nests 5 deep)");
    JsonValue v;
    v.kind = kind;
    stack_.push_back(add(std::move(v)));
    return true;
  }

  std::string_view text_;
  std::size_t maxDepth_;
  JsonParse& out_;
  std::vector<JsonValue*> stack_;
  std::string key_;  // the name of the member whose value comes next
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
    bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok && result.error.empty()) result.error = "not JSON";
  } catch (const json::exception& e) {
    // The parser reports through parse_error; this only guards the promise
    // that no exception of the library leaves the reader.
    result.error = plainMessage(e.what());
  }
  if (!result.error.empty()) result.document = JsonValue{};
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
  switch (value.kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.boolean ? "true" : "false";
    case JsonValue::Kind::Integer:
    case JsonValue::Kind::Decimal: {
      auto [text, cut] = shown(value.text);
      return std::string(text) + (cut ? "..." : "");
    }
    case JsonValue::Kind::String: {
      auto [text, cut] = shown(value.text);
      return headless::quote(text) + (cut ? "..." : "");
    }
    case JsonValue::Kind::Array: return "a list";
    case JsonValue::Kind::Object: return "an object";
  }
  return "?";
}

}  // namespace vektext::formfile::detail
