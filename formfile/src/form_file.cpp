// Form files as text: the writer (toJson) and the reader (fromJson).
//
//   errors      where a message says the problem is: file, control, key
//   numbers     the shortest text that reads back as the same double or single
//   strings     UTF-8, written as they are; a file must be UTF-8 throughout
//   writing     every value is checked before a character is produced
//   reading     the document, then each control, then each entry and its value
//
// Whatever the writer produces, the reader gives back unchanged; whatever
// the reader would refuse, the writer refuses first, naming the key.

#include "vektext/formfile/form_file.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "form_text.h"
#include "json_document.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/value_text.h"

namespace vektext::formfile {
namespace {

using detail::describeFound;
using detail::JsonValue;
using Kind = JsonValue::Kind;

constexpr const char* kFormat = "vektext-form";
constexpr int kVersion = 1;
constexpr std::size_t kMaxDepth = 16;  // the format nests 5 deep; anything far deeper is not ours

// ---- errors naming the file, the control and the key ----

// "Type mismatch: form.json: line 4, column 52: control "txtA", key "Wrap":
// expected true or false, found "yes"". Until a control's name is read it is
// "control 2"; until an entry's key is read, "property 3" (both counted from
// 1). The line and column are those of what was found, when reading.
struct Where {
  explicit Where(std::string fileName, std::string_view fileText = {})
      : file(std::move(fileName)), text(fileText) {}

  std::string file;            // empty when writing text that has no file yet
  std::string_view text;       // the text being read; empty when writing
  std::string control;         // the control's name, quoted; or empty
  std::size_t controlNo = 0;   // the control's place, when its name is not known
  std::string key;             // the key, quoted; or empty
  std::size_t propertyNo = 0;  // the entry's place, when its key is not known

  void enterControl(std::size_t no) {
    control.clear();
    controlNo = no;
    leaveProperty();
  }
  void enterProperty(std::size_t no) {
    key.clear();
    propertyNo = no;
  }
  void leaveProperty() {
    key.clear();
    propertyNo = 0;
  }

  std::string place() const {
    std::string s;
    if (!control.empty())
      s = "control " + control;
    else if (controlNo)
      s = "control " + std::to_string(controlNo);
    std::string entry;
    if (!key.empty())
      entry = "key " + key;
    else if (propertyNo)
      entry = "property " + std::to_string(propertyNo);
    if (!entry.empty()) s += (s.empty() ? "" : ", ") + entry;
    return s;
  }
  [[noreturn]] void fail(ErrorNumber n, const std::string& detail) const {
    throw Error(n, formMessage(n, file, place(), detail));
  }
  // A refusal of what the text holds at `offset`.
  [[noreturn]] void fail(ErrorNumber n, std::size_t offset, const std::string& detail) const {
    std::string where = place();
    if (!text.empty()) where = detail::lineAndColumn(text, offset) + (where.empty() ? "" : ": " + where);
    throw Error(n, formMessage(n, file, where, detail));
  }
  [[noreturn]] void fail(ErrorNumber n, const JsonValue& found, const std::string& detail) const {
    fail(n, found.offset, detail);
  }
};

// "expected EXPECTED, found FOUND"
std::string mismatch(const std::string& expected, const JsonValue& found) {
  return "expected " + expected + ", found " + describeFound(found);
}

// "E2 82" for the bytes of a faulty character.
std::string hexBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (!out.empty()) out += ' ';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// "byte 7: a character cut short (E2 82)", or empty for UTF-8.
std::string utf8Fault(std::string_view text) {
  detail::Utf8Check bad = detail::checkUtf8(text);
  if (!*bad.what) return {};
  return "byte " + std::to_string(bad.offset + 1) + ": " + bad.what + " (" +
         hexBytes(text.substr(bad.offset, bad.length)) + ")";
}

// A text a file can hold: JSON text is UTF-8.
void requireUtf8(std::string_view text, const char* what, ErrorNumber n, const Where& at) {
  if (std::string fault = utf8Fault(text); !fault.empty())
    at.fail(n, std::string(what) + " is not valid UTF-8 and cannot be stored, at " + fault);
}

// ---- numbers: the shortest text that reads back as the same value ----

// JSON has no infinity or NaN: the caller refuses those first.
template <typename Float>
std::string numberText(Float x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, res.ptr);
  // A whole number keeps a ".0", so that it reads as a decimal (and -0 keeps its sign).
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// ---- what each stored type holds, as messages say it ----

const std::string kSingleMax = numberText(std::numeric_limits<float>::max());
const std::string kDoubleMax = numberText(std::numeric_limits<double>::max());

// "a 16-bit integer from -32768 to 32767": what a value of a stored type must
// be; empty for a type that holds no value or is not known.
std::string expectedOf(std::string_view type) {
  if (type == "boolean") return "true or false";
  if (type == "integer") return "a 16-bit integer from -32768 to 32767";
  if (type == "long") return "a 32-bit integer from -2147483648 to 2147483647";
  if (type == "single") return "a single from -" + kSingleMax + " to " + kSingleMax;
  if (type == "double") return "a double from -" + kDoubleMax + " to " + kDoubleMax;
  if (type == "string") return "a string";
  if (type == "font") return "a font object";
  return {};
}

// ---- the font object: its fields with their ranges, for both directions ----

struct FontLimits {
  double sizeLo = 1.0, sizeHi = 2160.0;  // points
  int weightLo = 0, weightHi = 1000;
  int charsetLo = 0, charsetHi = 255;
};
constexpr FontLimits kFont;

// What a font's field must be; empty for a field the font does not have.
std::string expectedOfFontField(std::string_view field) {
  if (field == "name") return "a string";
  if (field == "size") return "a font size from 1 to 2160";
  if (field == "weight") return "a font weight from 0 to 1000";
  if (field == "charset") return "a font charset from 0 to 255";
  if (field == "bold" || field == "italic" || field == "underline" || field == "strikethrough")
    return "true or false";
  return {};
}

// Why a font cannot be stored, or empty when it can.
std::string unstorableFont(const Font& f) {
  if (!(f.size >= kFont.sizeLo && f.size <= kFont.sizeHi))
    return "a font size from 1 to 2160 can be stored, the font's is " + formatVariant(f.size);
  if (f.weight < kFont.weightLo || f.weight > kFont.weightHi)
    return "a font weight from 0 to 1000 can be stored, the font's is " + std::to_string(f.weight);
  if (f.charset < kFont.charsetLo || f.charset > kFont.charsetHi)
    return "a font charset from 0 to 255 can be stored, the font's is " + std::to_string(f.charset);
  return {};
}

// ---- writing ----

// A JSON string literal of UTF-8 text (checked before: the library throws on
// anything else).
std::string stringText(std::string_view utf8) {
  return nlohmann::json(std::string(utf8)).dump();
}

std::string fontText(const Font& f) {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  // Fields in alphabetical order, as files have always had them.
  return std::string("{\"bold\":") + flag(f.bold) + ",\"charset\":" + std::to_string(f.charset) +
         ",\"italic\":" + flag(f.italic) + ",\"name\":" + stringText(f.name) +
         ",\"size\":" + numberText(f.size) + ",\"strikethrough\":" + flag(f.strikethrough) +
         ",\"underline\":" + flag(f.underline) + ",\"weight\":" + std::to_string(f.weight) + "}";
}

// `"type":"...","value":...` of one entry, or an error naming the key.
std::string valueText(const Variant& v, const Where& at) {
  auto typed = [](const char* type, const std::string& value) {
    return std::string("\"type\":\"") + type + "\",\"value\":" + value;
  };
  switch (v.type()) {
    case Variant::Type::Empty: return "\"type\":\"empty\"";
    case Variant::Type::Boolean: return typed("boolean", v.asBool() ? "true" : "false");
    case Variant::Type::Integer: return typed("integer", std::to_string(v.asInteger()));
    case Variant::Type::Long: return typed("long", std::to_string(v.asLong()));
    case Variant::Type::Single:
      if (!std::isfinite(v.asSingle()))
        at.fail(ErrorNumber::InvalidPropertyValue,
                "a form file holds finite numbers only, the single is " + formatVariant(v));
      return typed("single", numberText(v.asSingle()));
    case Variant::Type::Double:
      if (!std::isfinite(v.asDouble()))
        at.fail(ErrorNumber::InvalidPropertyValue,
                "a form file holds finite numbers only, the double is " + formatVariant(v));
      return typed("double", numberText(v.asDouble()));
    case Variant::Type::String:
      requireUtf8(v.asString(), "the string", ErrorNumber::InvalidPropertyValue, at);
      return typed("string", stringText(v.asString()));
    case Variant::Type::Font:
      if (!v.asFont()) return "\"type\":\"empty\"";  // no font object: stored as nothing
      if (std::string why = unstorableFont(*v.asFont()); !why.empty())
        at.fail(ErrorNumber::InvalidPropertyValue, why);
      requireUtf8(v.asFont()->name, "the font's name", ErrorNumber::InvalidPropertyValue, at);
      return typed("font", fontText(*v.asFont()));
  }
  return "\"type\":\"empty\"";
}

// ---- reading values ----

void requireKind(const JsonValue& v, Kind kind, const char* expected, const Where& at) {
  if (v.kind != kind) at.fail(ErrorNumber::TypeMismatch, v, mismatch(expected, v));
}

// A whole number from lo to hi, as `expected` says.
std::int64_t wholeIn(const JsonValue& v, const std::string& expected, std::int64_t lo, std::int64_t hi,
                     const Where& at) {
  if (v.kind != Kind::Integer || v.integer < lo || v.integer > hi)
    at.fail(ErrorNumber::TypeMismatch, v, mismatch(expected, v));
  return v.integer;
}

double doubleIn(const JsonValue& v, const std::string& expected, const Where& at) {
  if (!v.isNumber() || !std::isfinite(v.number)) at.fail(ErrorNumber::TypeMismatch, v, mismatch(expected, v));
  return v.number;
}

// A single is read from the number's own text: through a double first, a
// decimal can land on the neighbouring single (7.038531e-26 does).
float singleIn(const JsonValue& v, const Where& at) {
  const std::string expected = expectedOf("single");
  if (!v.isNumber()) at.fail(ErrorNumber::TypeMismatch, v, mismatch(expected, v));
  float f = 0.0f;
  const char* end = v.text.data() + v.text.size();
  auto [ptr, ec] = std::from_chars(v.text.data(), end, f);
  if (ec == std::errc::result_out_of_range && std::fabs(v.number) < 1.0) {
    f = static_cast<float>(v.number);  // too small for a single: it rounds to zero or the smallest
  } else if (ec != std::errc() || ptr != end || !std::isfinite(f)) {
    at.fail(ErrorNumber::TypeMismatch, v, mismatch(expected, v));
  }
  return f;
}

bool boolIn(const JsonValue& v, const Where& at) {
  requireKind(v, Kind::Boolean, "true or false", at);
  return v.boolean;
}

std::string stringIn(const JsonValue& v, const Where& at) {
  requireKind(v, Kind::String, "a string", at);
  return v.text;
}

// An object's members must be among `known`, each at most once.
void checkFields(const JsonValue& object, std::initializer_list<std::string_view> known, const char* what,
                 const Where& at) {
  std::set<std::string_view> seen;
  for (const detail::JsonMember& member : object.members) {
    const std::string& name = member.name;
    if (!seen.insert(name).second)
      at.fail(ErrorNumber::InvalidFileFormat, member.offset,
              std::string(what) + " has the field " + quote(name) + " twice");
    bool isKnown = false;
    std::string list;
    for (std::string_view k : known) {
      isKnown = isKnown || k == name;
      list += (list.empty() ? "" : ", ") + quote(k);
    }
    if (!isKnown)
      at.fail(ErrorNumber::InvalidFileFormat, member.offset,
              std::string(what) + " has an unknown field " + quote(name) + " (known: " + list + ")");
  }
}

FontRef fontIn(const JsonValue& v, const Where& at) {
  requireKind(v, Kind::Object, "a font object", at);
  checkFields(v, {"bold", "charset", "italic", "name", "size", "strikethrough", "underline", "weight"},
              "the font", at);
  auto font = std::make_shared<Font>();
  for (const detail::JsonMember& member : v.members) {
    const std::string& field = member.name;
    const JsonValue& value = member.value;
    if (field == "name") {
      font->name = stringIn(value, at);
    } else if (field == "size") {
      const std::string expected = expectedOfFontField("size");
      double size = doubleIn(value, expected, at);
      if (size < kFont.sizeLo || size > kFont.sizeHi)
        at.fail(ErrorNumber::TypeMismatch, value, mismatch(expected, value));
      font->size = size;
    } else if (field == "bold") {
      font->bold = boolIn(value, at);
    } else if (field == "italic") {
      font->italic = boolIn(value, at);
    } else if (field == "underline") {
      font->underline = boolIn(value, at);
    } else if (field == "strikethrough") {
      font->strikethrough = boolIn(value, at);
    } else if (field == "weight") {
      font->weight = static_cast<std::int16_t>(
          wholeIn(value, expectedOfFontField("weight"), kFont.weightLo, kFont.weightHi, at));
    } else if (field == "charset") {
      font->charset = static_cast<std::int16_t>(
          wholeIn(value, expectedOfFontField("charset"), kFont.charsetLo, kFont.charsetHi, at));
    }
  }
  return font;
}

Variant valueIn(const JsonValue& entry, const Where& at) {
  const JsonValue* type = entry.find("type");
  if (!type) at.fail(ErrorNumber::InvalidFileFormat, entry, "the entry has no \"type\"");
  if (type->kind != Kind::String)
    at.fail(ErrorNumber::InvalidFileFormat, *type, "\"type\": " + mismatch("a type name", *type));
  const std::string& t = type->text;
  const JsonValue* value = entry.find("value");
  if (t == "empty") {
    if (value)
      at.fail(ErrorNumber::InvalidFileFormat, *value,
              "an entry of type \"empty\" has no value, found " + describeFound(*value));
    return Variant();
  }
  if (expectedOf(t).empty())
    at.fail(
        ErrorNumber::InvalidFileFormat, *type,
        "unknown type " + quote(t) + " (known: empty, boolean, integer, long, single, double, string, font)");
  if (!value)
    at.fail(ErrorNumber::InvalidFileFormat, entry, "an entry of type " + quote(t) + " without a \"value\"");
  const JsonValue& v = *value;
  if (t == "boolean") return Variant(boolIn(v, at));
  if (t == "integer") return Variant(static_cast<std::int16_t>(wholeIn(v, expectedOf(t), -32768, 32767, at)));
  if (t == "long")
    return Variant(static_cast<std::int32_t>(wholeIn(v, expectedOf(t), INT32_MIN, INT32_MAX, at)));
  if (t == "single") return Variant(singleIn(v, at));
  if (t == "double") return Variant(doubleIn(v, expectedOf(t), at));
  if (t == "string") return Variant(stringIn(v, at));
  return Variant(fontIn(v, at));
}

StoredControl controlIn(const JsonValue& c, std::set<std::string>& names, Where& at) {
  if (c.kind != Kind::Object)
    at.fail(ErrorNumber::InvalidFileFormat, c, mismatch("a control (a JSON object)", c));
  const JsonValue* name = c.find("name");
  // Named in messages from the start when it can be.
  if (name && name->kind == Kind::String && !name->text.empty()) at.control = quote(name->text);
  checkFields(c, {"name", "class", "properties"}, "the control", at);
  if (!name) at.fail(ErrorNumber::InvalidFileFormat, c, "the control has no \"name\"");
  if (name->kind != Kind::String)
    at.fail(ErrorNumber::InvalidFileFormat, *name, "\"name\": " + mismatch("a string", *name));
  std::string controlName = stringIn(*name, at);
  if (controlName.empty()) at.fail(ErrorNumber::InvalidFileFormat, *name, "the control's name is empty");
  at.control = quote(controlName);
  if (!names.insert(controlName).second)
    at.fail(ErrorNumber::InvalidFileFormat, *name, "a second control of that name");
  std::string className = "vekText";
  if (const JsonValue* cls = c.find("class")) {
    if (cls->kind != Kind::String)
      at.fail(ErrorNumber::InvalidFileFormat, *cls, "\"class\": " + mismatch("a string", *cls));
    className = stringIn(*cls, at);
  }
  const JsonValue* properties = c.find("properties");
  if (!properties) at.fail(ErrorNumber::InvalidFileFormat, c, "the control has no \"properties\"");
  if (properties->kind != Kind::Array)
    at.fail(ErrorNumber::InvalidFileFormat, *properties,
            "\"properties\": " + mismatch("a list", *properties));

  StoredControl stored(controlName, className);
  std::map<std::string, std::size_t, std::less<>> keys;  // each key and its place, to refuse one listed twice
  for (std::size_t i = 0; i < properties->items.size(); ++i) {
    const JsonValue& p = properties->items[i];
    at.enterProperty(i + 1);
    if (p.kind != Kind::Object)
      at.fail(ErrorNumber::InvalidFileFormat, p, mismatch("an entry (a JSON object)", p));
    checkFields(p, {"key", "type", "value"}, "the entry", at);
    const JsonValue* key = p.find("key");
    if (!key) at.fail(ErrorNumber::InvalidFileFormat, p, "the entry has no \"key\"");
    if (key->kind != Kind::String)
      at.fail(ErrorNumber::InvalidFileFormat, *key, "\"key\": " + mismatch("a string", *key));
    std::string keyName = stringIn(*key, at);
    if (auto [first, isNew] = keys.emplace(keyName, i + 1); !isNew)
      at.fail(ErrorNumber::InvalidFileFormat, *key,
              "the key " + quote(keyName) + " is listed twice (properties " + std::to_string(first->second) +
                  " and " + std::to_string(i + 1) + ")");
    at.key = quote(keyName);
    stored.set(keyName, valueIn(p, at));
  }
  at.leaveProperty();
  return stored;
}

// A number too large for a double stopped the parse. The document read up to
// it tells whose value it was, and so the range it had to fit: the containers
// still open are the last member or item of their parents, `depth` of them
// (an entry is the fifth level, a font the sixth).
[[noreturn]] void refuseOverflow(const detail::JsonParse& parsed, Where& at) {
  const detail::JsonOverflow& number = *parsed.overflow;
  JsonValue found;
  found.kind = Kind::Decimal;
  found.text = number.text;
  auto lastMember = [](const JsonValue* v, std::string_view name) -> const JsonValue* {
    if (!v || v->kind != Kind::Object || v->members.empty() || v->members.back().name != name) return nullptr;
    return &v->members.back().value;
  };
  auto lastItem = [](const JsonValue* v) -> const JsonValue* {
    if (!v || v->kind != Kind::Array || v->items.empty()) return nullptr;
    return &v->items.back();
  };
  std::string expected;
  const JsonValue* controls = number.depth >= 3 ? lastMember(&parsed.document, "controls") : nullptr;
  if (const JsonValue* control = lastItem(controls); control && control->kind == Kind::Object) {
    at.enterControl(controls->items.size());
    if (const JsonValue* name = control->find("name");
        name && name->kind == Kind::String && !name->text.empty())
      at.control = quote(name->text);
    const JsonValue* properties = number.depth >= 5 ? lastMember(control, "properties") : nullptr;
    if (const JsonValue* entry = lastItem(properties); entry && entry->kind == Kind::Object) {
      at.enterProperty(properties->items.size());
      if (const JsonValue* key = entry->find("key"); key && key->kind == Kind::String)
        at.key = quote(key->text);
      const JsonValue* type = entry->find("type");
      const std::string typeName = type && type->kind == Kind::String ? type->text : "";
      if (number.depth == 5 && number.member == "value") expected = expectedOf(typeName);
      if (number.depth == 6 && typeName == "font" && lastMember(entry, "value"))
        expected = expectedOfFontField(number.member);
    }
  }
  if (expected.empty())
    at.fail(ErrorNumber::InvalidFileFormat, number.offset,
            "a number beyond every type a form file holds (the widest, a double, goes to " + kDoubleMax +
                "), found " + describeFound(found));
  at.fail(ErrorNumber::TypeMismatch, number.offset, mismatch(expected, found));
}

}  // namespace

// ---- FormFile ----

StoredControl* FormFile::find(std::string_view name) {
  for (auto& c : controls)
    if (c.name() == name) return &c;
  return nullptr;
}

StoredControl& FormFile::add(std::string name) {
  return controls.emplace_back(std::move(name));
}

// ---- messages ----

std::string formMessage(ErrorNumber n, const std::string& file, const std::string& place,
                        const std::string& detail) {
  std::string s = standardDescription(n);
  if (!file.empty()) s += ": " + file;
  if (!place.empty()) s += ": " + place;
  return s + ": " + detail;
}

// ---- JSON ----

std::string formText(const FormFile& form, const std::string& fileName) {
  Where at(fileName);
  // Each property on a line of its own: a change to one property is a
  // one-line difference.
  std::string out = "{\n  \"format\": \"" + std::string(kFormat) +
                    "\",\n  \"version\": " + std::to_string(kVersion) + ",\n  \"controls\": [";
  std::set<std::string_view> names;
  for (std::size_t c = 0; c < form.controls.size(); ++c) {
    const StoredControl& control = form.controls[c];
    at.enterControl(c + 1);
    if (control.name().empty())
      at.fail(ErrorNumber::InvalidCall, "a control without a name cannot be stored");
    requireUtf8(control.name(), "the control's name", ErrorNumber::InvalidCall, at);
    at.control = quote(control.name());
    requireUtf8(control.className(), "the control's class", ErrorNumber::InvalidCall, at);
    if (!names.insert(control.name()).second)
      at.fail(ErrorNumber::InvalidCall, "two controls of the same name cannot be stored");
    out += c ? ",\n" : "\n";
    out += "    {\n      \"name\": " + stringText(control.name()) +
           ",\n      \"class\": " + stringText(control.className()) + ",\n      \"properties\": [";
    const auto& entries = control.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      at.enterProperty(i + 1);
      requireUtf8(entries[i].first, "the key", ErrorNumber::InvalidCall, at);
      at.key = quote(entries[i].first);
      out += i ? ",\n        " : "\n        ";
      out += "{\"key\":" + stringText(entries[i].first) + "," + valueText(entries[i].second, at) + "}";
    }
    out += entries.empty() ? "]\n    }" : "\n      ]\n    }";
  }
  out += form.controls.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

std::string toJson(const FormFile& form) {
  return formText(form, {});
}

FormFile fromJson(std::string_view text, const std::string& fileName) {
  Where at(fileName, text);
  if (text.empty()) at.fail(ErrorNumber::InvalidFileFormat, "the file is empty");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    at.fail(ErrorNumber::InvalidFileFormat, "the file holds only white space");
  if (text.size() > kMaxFileBytes) at.fail(ErrorNumber::InvalidFileFormat, "larger than 16 MiB");
  if (detail::Utf8Check bad = detail::checkUtf8(text); *bad.what)
    at.fail(ErrorNumber::InvalidFileFormat,
            "not valid UTF-8 (" + detail::lineAndColumn(text, bad.offset) + ", " + utf8Fault(text) + ")");
  detail::JsonParse parsed = detail::parseJson(text, kMaxDepth);
  if (parsed.overflow) refuseOverflow(parsed, at);
  if (!parsed.error.empty()) at.fail(ErrorNumber::InvalidFileFormat, "not valid JSON (" + parsed.error + ")");
  const JsonValue& doc = parsed.document;

  if (doc.kind != Kind::Object)
    at.fail(ErrorNumber::InvalidFileFormat, doc, "not a form file: " + mismatch("a JSON object", doc));
  const JsonValue* format = doc.find("format");
  if (!format) at.fail(ErrorNumber::InvalidFileFormat, doc, "not a form file: no \"format\"");
  if (format->kind != Kind::String || format->text != kFormat)
    at.fail(ErrorNumber::InvalidFileFormat, *format,
            "not a form file: \"format\": " + mismatch("\"vektext-form\"", *format));
  const JsonValue* version = doc.find("version");
  if (!version) at.fail(ErrorNumber::InvalidFileFormat, doc, "no \"version\" (this program reads version 1)");
  if (version->kind != Kind::Integer || version->integer != kVersion)
    at.fail(ErrorNumber::InvalidFileFormat, *version,
            "unsupported \"version\" " + describeFound(*version) + " (this program reads version 1)");
  checkFields(doc, {"format", "version", "controls"}, "the form", at);
  const JsonValue* controls = doc.find("controls");
  if (!controls) at.fail(ErrorNumber::InvalidFileFormat, doc, "no \"controls\"");
  if (controls->kind != Kind::Array)
    at.fail(ErrorNumber::InvalidFileFormat, *controls, "\"controls\": " + mismatch("a list", *controls));

  FormFile form;
  std::set<std::string> names;
  for (std::size_t i = 0; i < controls->items.size(); ++i) {
    at.enterControl(i + 1);
    form.controls.push_back(controlIn(controls->items[i], names, at));
  }
  return form;
}

}  // namespace vektext::formfile
