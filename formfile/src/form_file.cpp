#include "vektext/formfile/form_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

using nlohmann::json;

constexpr const char* kFormat = "vektext-form";
constexpr int kVersion = 1;
constexpr int kMaxDepth = 16;  // the format nests 5 deep; anything far deeper is not ours

// ---- Latin-1 <-> UTF-8: the control's text is one byte per character ----

std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Gives false when the text holds a character beyond Latin-1.
bool utf8ToLatin1(std::string_view utf8, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      auto d = static_cast<unsigned char>(utf8[++i]);
      out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// ---- errors naming the file, the control and the key ----

struct Where {
  const std::string& file;
  std::string control;  // empty until known
  std::string key;      // empty until known

  std::string describe(ErrorNumber n, const std::string& detail) const {
    std::string s = std::string(standardDescription(n)) + ": " + file;
    if (!control.empty()) s += ": control \"" + control + "\"";
    if (!key.empty()) s += ", key \"" + key + "\"";
    return s + ": " + detail;
  }
  [[noreturn]] void fail(ErrorNumber n, const std::string& detail) const { throw Error(n, describe(n, detail)); }
};

// ---- values ----

json fontToJson(const Font& f) {
  return json{{"name", latin1ToUtf8(f.name)}, {"size", f.size},           {"bold", f.bold},
              {"italic", f.italic},           {"underline", f.underline}, {"strikethrough", f.strikethrough},
              {"weight", f.weight},           {"charset", f.charset}};
}

json valueToJson(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return json{{"type", "empty"}};
    case Variant::Type::Boolean: return json{{"type", "boolean"}, {"value", v.asBool()}};
    case Variant::Type::Integer: return json{{"type", "integer"}, {"value", v.asInteger()}};
    case Variant::Type::Long: return json{{"type", "long"}, {"value", v.asLong()}};
    case Variant::Type::Single: {
      // The shortest decimal that reads back as the same single, so that 0.1
      // is written 0.1 rather than 0.100000001490116.
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, v.asSingle());
      double shortest = 0.0;
      std::from_chars(buf, res.ptr, shortest);
      return json{{"type", "single"}, {"value", shortest}};
    }
    case Variant::Type::Double: return json{{"type", "double"}, {"value", v.asDouble()}};
    case Variant::Type::String: return json{{"type", "string"}, {"value", latin1ToUtf8(v.asString())}};
    case Variant::Type::Font:
      if (v.asFont()) return json{{"type", "font"}, {"value", fontToJson(*v.asFont())}};
      return json{{"type", "empty"}};
  }
  return json{{"type", "empty"}};
}

double numberIn(const json& value, const Where& at, const char* expected, double lo, double hi, bool whole) {
  if (!value.is_number()) at.fail(ErrorNumber::TypeMismatch, std::string("expected ") + expected);
  double d = value.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi || (whole && !value.is_number_integer()))
    at.fail(ErrorNumber::TypeMismatch, std::string("expected ") + expected + ", found " + value.dump());
  return d;
}

std::string stringIn(const json& value, const Where& at) {
  if (!value.is_string()) at.fail(ErrorNumber::TypeMismatch, "expected a string");
  std::string out;
  if (!utf8ToLatin1(value.get_ref<const std::string&>(), out))
    at.fail(ErrorNumber::TypeMismatch, "the string holds a character beyond Latin-1");
  return out;
}

bool boolIn(const json& value, const Where& at) {
  if (!value.is_boolean()) at.fail(ErrorNumber::TypeMismatch, "expected true or false");
  return value.get<bool>();
}

FontRef fontIn(const json& value, const Where& at) {
  if (!value.is_object()) at.fail(ErrorNumber::TypeMismatch, "expected a font object");
  auto font = std::make_shared<Font>();
  for (const auto& [field, v] : value.items()) {
    if (field == "name") font->name = stringIn(v, at);
    else if (field == "size") font->size = numberIn(v, at, "a font size from 1 to 2160", 1.0, 2160.0, false);
    else if (field == "bold") font->bold = boolIn(v, at);
    else if (field == "italic") font->italic = boolIn(v, at);
    else if (field == "underline") font->underline = boolIn(v, at);
    else if (field == "strikethrough") font->strikethrough = boolIn(v, at);
    else if (field == "weight") font->weight = static_cast<std::int16_t>(numberIn(v, at, "a weight from 0 to 1000", 0, 1000, true));
    else if (field == "charset") font->charset = static_cast<std::int16_t>(numberIn(v, at, "a charset from 0 to 255", 0, 255, true));
    else at.fail(ErrorNumber::TypeMismatch, "unknown font field \"" + field + "\"");
  }
  return font;
}

Variant valueFromJson(const json& entry, const Where& at) {
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) at.fail(ErrorNumber::InvalidFileFormat, "entry without a \"type\"");
  const std::string& t = type->get_ref<const std::string&>();
  if (t == "empty") return Variant();
  auto value = entry.find("value");
  if (value == entry.end()) at.fail(ErrorNumber::InvalidFileFormat, "entry without a \"value\"");
  const json& v = *value;
  if (t == "boolean") return Variant(boolIn(v, at));
  if (t == "integer") return Variant(static_cast<std::int16_t>(numberIn(v, at, "a 16-bit integer", -32768, 32767, true)));
  if (t == "long")
    return Variant(static_cast<std::int32_t>(numberIn(v, at, "a 32-bit integer", -2147483648.0, 2147483647.0, true)));
  if (t == "single") {
    double max = static_cast<double>(std::numeric_limits<float>::max());
    return Variant(static_cast<float>(numberIn(v, at, "a single-precision number", -max, max, false)));
  }
  if (t == "double") {
    double max = std::numeric_limits<double>::max();
    return Variant(numberIn(v, at, "a finite number", -max, max, false));
  }
  if (t == "string") return Variant(stringIn(v, at));
  if (t == "font") return Variant(fontIn(v, at));
  at.fail(ErrorNumber::InvalidFileFormat, "unknown type \"" + t + "\"");
}

}  // namespace

// ---- FormFile ----

StoredControl* FormFile::find(std::string_view name) {
  for (auto& c : controls)
    if (c.name() == name) return &c;
  return nullptr;
}

StoredControl& FormFile::add(std::string name) { return controls.emplace_back(std::move(name)); }

// ---- JSON ----

// Written by hand around the library's own serialisation of each entry, so
// that every property sits on a line of its own: a change to one property is
// a one-line difference.
std::string toJson(const FormFile& form) {
  auto str = [](const std::string& latin1) { return json(latin1ToUtf8(latin1)).dump(); };
  std::string out = "{\n  \"format\": \"" + std::string(kFormat) + "\",\n  \"version\": " +
                    std::to_string(kVersion) + ",\n  \"controls\": [";
  for (std::size_t c = 0; c < form.controls.size(); ++c) {
    const StoredControl& control = form.controls[c];
    out += c ? ",\n" : "\n";
    out += "    {\n      \"name\": " + str(control.name()) + ",\n      \"class\": " + str(control.className()) +
           ",\n      \"properties\": [";
    const auto& entries = control.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      nlohmann::ordered_json entry;
      entry["key"] = latin1ToUtf8(entries[i].first);
      json value = valueToJson(entries[i].second);
      entry["type"] = value["type"];
      if (value.contains("value")) entry["value"] = value["value"];
      out += i ? ",\n        " : "\n        ";
      out += entry.dump();
    }
    out += entries.empty() ? "]\n    }" : "\n      ]\n    }";
  }
  out += form.controls.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

FormFile fromJson(std::string_view text, const std::string& fileName) {
  Where at{fileName, {}, {}};
  if (text.size() > kMaxFileBytes) at.fail(ErrorNumber::InvalidFileFormat, "larger than 16 MiB");
  json doc;
  try {
    bool tooDeep = false;
    json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
      if (depth > kMaxDepth) tooDeep = true;
      return !tooDeep;
    };
    doc = json::parse(text.begin(), text.end(), limitDepth);
    if (tooDeep) at.fail(ErrorNumber::InvalidFileFormat, "nested too deeply");
  } catch (const json::parse_error& e) {
    at.fail(ErrorNumber::InvalidFileFormat, std::string("not valid JSON (") + e.what() + ")");
  }

  if (!doc.is_object()) at.fail(ErrorNumber::InvalidFileFormat, "not a form file (expected a JSON object)");
  if (doc.value("format", std::string()) != kFormat)
    at.fail(ErrorNumber::InvalidFileFormat, "not a form file (\"format\" is not \"vektext-form\")");
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
    at.fail(ErrorNumber::InvalidFileFormat, "unsupported \"version\" (this program reads version 1)");
  auto controls = doc.find("controls");
  if (controls == doc.end() || !controls->is_array())
    at.fail(ErrorNumber::InvalidFileFormat, "\"controls\" is not a list");

  FormFile form;
  std::set<std::string> names;
  for (const json& c : *controls) {
    at.control.clear();
    at.key.clear();
    if (!c.is_object()) at.fail(ErrorNumber::InvalidFileFormat, "a control is not a JSON object");
    auto name = c.find("name");
    if (name == c.end() || !name->is_string()) at.fail(ErrorNumber::InvalidFileFormat, "a control without a \"name\"");
    std::string controlName = stringIn(*name, at);
    at.control = controlName;
    if (controlName.empty()) at.fail(ErrorNumber::InvalidFileFormat, "empty control name");
    if (!names.insert(controlName).second) at.fail(ErrorNumber::InvalidFileFormat, "the name is used twice");
    std::string className = "vekText";
    if (auto cls = c.find("class"); cls != c.end()) className = stringIn(*cls, at);
    auto properties = c.find("properties");
    if (properties == c.end() || !properties->is_array())
      at.fail(ErrorNumber::InvalidFileFormat, "\"properties\" is not a list");
    StoredControl stored(controlName, className);
    for (const json& p : *properties) {
      at.key.clear();
      if (!p.is_object()) at.fail(ErrorNumber::InvalidFileFormat, "a property is not a JSON object");
      auto key = p.find("key");
      if (key == p.end() || !key->is_string()) at.fail(ErrorNumber::InvalidFileFormat, "a property without a \"key\"");
      at.key = stringIn(*key, at);
      stored.set(at.key, valueFromJson(p, at));
    }
    form.controls.push_back(std::move(stored));
  }
  return form;
}

// ---- disk ----

FormFile readFormFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  Where at{name, {}, {}};
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) at.fail(ErrorNumber::FileNotFound, "no such file");
  if (std::filesystem::is_directory(path, ec)) at.fail(ErrorNumber::FileAccess, "is a directory");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) at.fail(ErrorNumber::FileAccess, ec.message());
  if (size > kMaxFileBytes) at.fail(ErrorNumber::InvalidFileFormat, "larger than 16 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) at.fail(ErrorNumber::FileAccess, "cannot be opened for reading");
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) at.fail(ErrorNumber::FileAccess, "read error");
  return fromJson(content.str(), name);
}

void writeFormFile(const std::filesystem::path& path, const FormFile& form) {
  const std::string name = path.string();
  Where at{name, {}, {}};
  const std::string text = toJson(form);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) at.fail(ErrorNumber::FileAccess, "cannot be opened for writing");
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      at.fail(ErrorNumber::FileAccess, "write error");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    at.fail(ErrorNumber::FileAccess, ec.message());
  }
}

}  // namespace vektext::formfile
