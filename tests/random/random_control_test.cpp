// Randomized use of the headless control: long seeded sequences of what a user
// and a host do to it, with the control's promises checked after every action.
//
//   normal run, a few thousand actions (part of ctest):
//     ctest --test-dir build/dev -R RandomControl
//   long run, on its own:
//     VEKTEXT_RANDOM_ACTIONS=1000000 VEKTEXT_RANDOM_SEED=7 build/dev/tests/random/vektext_random_test
//   VEKTEXT_RANDOM_SEED=random draws a fresh seed. The seed in use is printed.
//
// A failure names the seed, the broken promise and the last actions, and
// writes the whole episode as a `vektext play` script (random_failure.play in
// the working directory): `vektext play random_failure.play` replays it. The
// few host calls a script cannot write (StepUp and StepDown called directly,
// a NaN handed to a setter) stand in it as comments.
//
// The run is a series of episodes: a fresh control, created bare or placed
// anew, given random limits, then driven by a few hundred random actions. After
// every action:
//   - nothing but vektext::Error comes out of the control;
//   - a locked or disabled control changes neither its text nor Value for the user;
//   - a plain text box keeps its text through paints, focus exits and setters;
//   - a click, a mouse move or saving the properties changes nothing;
//   - in a number box or spinner whose limits were refreshed since Style,
//     DecPlaces or MaxLength last changed, after an action that ended without
//     error: with DecPlaces > 0 the text has a point, something before it and
//     exactly DecPlaces digits after it; with DecPlaces 0 it is not empty and
//     has no point; it reads as a number (strictNumber) and Value is that
//     number; LastText is the text on show.
// Two things suspend the last group until the next complete refresh: an error
// that changed the control (a procedure stops at the failing step and keeps
// what it did, so the state may be half-way), and loading stored properties
// (they go into the fields unchecked).

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"
#include "vektext/runtime/value_text.h"

namespace vektext {
namespace {

using headless::HeadlessHost;
using headless::MemoryPropertyBag;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- the run's settings ----

struct RunSettings {
  std::uint32_t seed = 20240611;  // fixed by default, so that the normal run is the same every time
  long actions = 4000;            // actions over all episodes
};

template <typename T>
std::optional<T> wholeNumber(std::string_view s) {
  T n{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), n);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return n;
}

// Reads VEKTEXT_RANDOM_SEED and VEKTEXT_RANDOM_ACTIONS; a malformed value is
// reported rather than silently replaced.
std::optional<RunSettings> settingsFromEnvironment(std::string& problem) {
  RunSettings settings;
  if (const char* seed = std::getenv("VEKTEXT_RANDOM_SEED")) {
    if (std::string_view(seed) == "random") {
      settings.seed = std::random_device{}();
    } else if (auto n = wholeNumber<std::uint32_t>(seed)) {
      settings.seed = *n;
    } else {
      problem = std::string("VEKTEXT_RANDOM_SEED must be a whole number below 2^32 or \"random\", not \"") +
                seed + "\"";
      return std::nullopt;
    }
  }
  if (const char* actions = std::getenv("VEKTEXT_RANDOM_ACTIONS")) {
    auto n = wholeNumber<long>(actions);
    if (!n || *n <= 0) {
      problem =
          std::string("VEKTEXT_RANDOM_ACTIONS must be a positive whole number, not \"") + actions + "\"";
      return std::nullopt;
    }
    settings.actions = *n;
  }
  return settings;
}

// ---- values as a play script writes them ----

// A double as a script's decimal literal (digits, a point, digits, exponent);
// nothing for NaN, which a script cannot write.
std::optional<std::string> scriptDouble(double d) {
  if (std::isnan(d)) return std::nullopt;
  if (std::isinf(d)) return d > 0 ? "1.0e999" : "-1.0e999";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, res.ptr);
  std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : s.substr(e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  return mantissa + exponent;
}

std::optional<std::string> scriptValue(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return "Empty";
    case Variant::Type::Boolean: return v.asBool() ? "True" : "False";
    case Variant::Type::Long: return std::to_string(v.asLong());
    case Variant::Type::Double: return scriptDouble(v.asDouble());
    case Variant::Type::String: return quote(v.asString());
    default: return std::nullopt;  // the generator makes no other kind
  }
}

// ---- the control's state, for comparing before and after an action ----

bool sameDouble(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameFields(const vekTextFields& a, const vekTextFields& b) {
  return a.DotPos == b.DotPos && a.LastText == b.LastText && a.MaxLength == b.MaxLength &&
         a.DecPlaces == b.DecPlaces && a.IntDigits == b.IntDigits && sameDouble(a.Value, b.Value) &&
         a.Style == b.Style && sameDouble(a.Increment, b.Increment) && sameDouble(a.MaxValue, b.MaxValue) &&
         sameDouble(a.MinValue, b.MinValue) && a.Wrap == b.Wrap && a.MaxValueLen == b.MaxValueLen &&
         a.Max == b.Max;
}

struct Snapshot {
  std::string text;
  vekTextFields fields;
  bool userBlocked;  // locked, or the control or its text box disabled

  bool sameAs(const Snapshot& o) const { return text == o.text && sameFields(fields, o.fields); }
};

std::string describe(HeadlessHost& host, const vekTextFields& f) {
  std::ostringstream s;
  const auto& box = host.box();
  s << "text=" << quote(box.text()) << " caret=" << box.selStart() << " maxlen=" << box.maxLength()
    << " DotPos=" << f.DotPos << " LastText=" << quote(f.LastText) << " MaxLength=" << f.MaxLength
    << " DecPlaces=" << f.DecPlaces << " IntDigits=" << f.IntDigits
    << " Value=" << scriptDouble(f.Value).value_or("NaN") << " Style=" << f.Style
    << " Increment=" << f.Increment << " MaxValue=" << scriptDouble(f.MaxValue).value_or("NaN")
    << " MinValue=" << scriptDouble(f.MinValue).value_or("NaN") << " Wrap=" << f.Wrap
    << " Locked=" << box.locked();
  return s.str();
}

// ---- random choices ----

class Dice {
 public:
  explicit Dice(std::mt19937& engine) : engine_(engine) {}

  long long between(long long lo, long long hi) {  // both ends included
    return std::uniform_int_distribution<long long>(lo, hi)(engine_);
  }
  int between(int lo, int hi) {
    return static_cast<int>(between(static_cast<long long>(lo), static_cast<long long>(hi)));
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }
  std::size_t weighted(const std::vector<double>& weights) {
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(engine_);
  }

 private:
  std::mt19937& engine_;
};

// Values a careless or hostile host might hand to any setter.
const std::vector<Variant>& oddValues() {
  static const std::vector<Variant> values = {
      // whole numbers at the edges of 16 and 32 bits
      Variant(std::int32_t{-1}), Variant(std::int32_t{32767}), Variant(std::int32_t{32768}),
      Variant(std::int32_t{-32768}), Variant(std::int32_t{-32769}),
      Variant(std::numeric_limits<std::int32_t>::max()), Variant(std::numeric_limits<std::int32_t>::min()),
      // halves, fractions that round away, huge, tiny, not numbers at all
      Variant(0.5), Variant(2.5), Variant(-2.5), Variant(-0.001), Variant(99.995), Variant(1e15),
      Variant(1e300), Variant(-1e300), Variant(std::numeric_limits<double>::max()),
      Variant(std::numeric_limits<double>::denorm_min()), Variant(kNaN), Variant(kInf), Variant(-kInf),
      // texts, booleans and the empty variant
      Variant("abc"), Variant(""), Variant(" 12 "), Variant("1e3"), Variant("-3.5"), Variant("0x1F"),
      Variant("1,5"), Variant("True"), Variant(true), Variant(false), Variant()};
  return values;
}

// ---- one episode: a fresh control and a few hundred actions ----

// What an action may do, for deciding which promises apply to it.
enum Effect : unsigned {
  kUser = 1u << 0,            // the user at the box or the button
  kRefreshes = 1u << 1,       // ends with a complete display refresh when it ends without error
  kUnsettles = 1u << 2,       // changes Style, DecPlaces or MaxLength, or loads fields unchecked
  kEditsText = 1u << 3,       // may change even a plain text box's text
  kSetsValue = 1u << 4,       // the host sets Value (or loads it)
  kChangesNothing = 1u << 5,  // must leave text and fields as they were
};

struct Tally {
  long actions = 0;
  long checked = 0;  // actions after which the number-box promises were checked
  long episodes = 0;
  std::map<std::string, long> errors;  // "set MaxLength: 6 Overflow" -> how often
};

class Episode {
 public:
  Episode(std::mt19937& engine, Tally& tally, RunSettings settings)
      : dice_(engine), tally_(tally), settings_(settings) {}

  // Runs until `budget` actions were made or a promise was broken.
  void run(long budget);

  const std::optional<std::string>& failure() const { return failure_; }
  const std::vector<std::string>& script() const { return script_; }

 private:
  void start();
  void configure();
  void randomAction();

  // Records the action's script line, runs it, and checks what it must keep.
  void act(unsigned effects, const std::string& line, const std::function<void()>& body);
  void set(const char* name, const Variant& value, unsigned effects);
  void check(unsigned effects, const Snapshot& before);
  void checkNumberBox();
  void fail(const std::string& problem);
  Snapshot snapshot() const;

  // The actions.
  void typeSomething();
  void pressKey();
  void moveCaret();
  void selectSome();
  void pasteSomething();
  void clickButton();
  void clickBox();
  void setLimit();
  void setFormatProperty(int which, double odd);
  void setOther();
  void setText();
  void resize();
  void handler();
  void stepDirectly();
  void readBag();
  void writeBag();

  // Random values.
  double number();
  Variant numberOrOdd(double oddChance);
  Variant maxLengthValue();
  Variant decPlacesValue();
  Variant styleValue();
  std::string typedText();
  std::string pastedText();
  char32_t anyCharacter();
  std::int32_t textLength() const { return static_cast<std::int32_t>(utf8::length(host_->box().text())); }

  Dice dice_;
  Tally& tally_;
  RunSettings settings_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<vekText> control_;
  std::vector<std::string> script_;
  std::optional<std::string> failure_;
  bool settled_ = false;  // limits refreshed since they last changed
};

void Episode::run(long budget) {
  start();
  configure();
  while (!failure_ && tally_.actions < budget) randomAction();
}

void Episode::start() {
  host_ = std::make_unique<HeadlessHost>();
  control_ = std::make_unique<vekText>(*host_);
  if (dice_.chance(0.5)) {
    act(kRefreshes | kUnsettles | kEditsText, "new", [&] { control_->InitProperties(); });
  } else {
    script_.push_back("create");
  }
}

// Limits first, as a host's form would set them, then a paint.
void Episode::configure() {
  const int steps = dice_.between(0, 6);
  for (int i = 0; i < steps && !failure_; ++i) {
    const int which = dice_.between(0, 7);
    switch (which) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: setFormatProperty(which, 0.05); break;
      case 5:
        set("Increment", Variant(dice_.pick(std::vector<double>{1, 0.5, 2.5, 0.25, 3, 0.01})), 0);
        break;
      case 6: set("Wrap", Variant(dice_.chance(0.5)), 0); break;
      default: set("Value", numberOrOdd(0.05), kRefreshes | kSetsValue); break;
    }
  }
  if (!failure_) act(kRefreshes, "paint", [&] { control_->Paint(); });
}

void Episode::randomAction() {
  using Action = void (Episode::*)();
  struct Choice {
    double weight;
    Action action;
  };
  static const std::vector<Choice> choices = {
      {30, &Episode::typeSomething}, {15, &Episode::pressKey},      {7, &Episode::moveCaret},
      {6, &Episode::selectSome},     {6, &Episode::pasteSomething}, {6, &Episode::clickButton},
      {1, &Episode::clickBox},       {10, &Episode::setLimit},      {4, &Episode::setOther},
      {3, &Episode::setText},        {1.5, &Episode::resize},       {1, &Episode::handler},
      {1, &Episode::stepDirectly},   {0.5, &Episode::readBag},      {0.5, &Episode::writeBag},
  };
  static const std::vector<double> weights = [] {
    std::vector<double> w;
    for (const auto& c : choices) w.push_back(c.weight);
    return w;
  }();
  (this->*choices[dice_.weighted(weights)].action)();
}

Snapshot Episode::snapshot() const {
  auto& box = host_->box();
  return {box.text(), control_->fields(), box.locked() || !box.enabled() || !host_->container().enabled()};
}

void Episode::act(unsigned effects, const std::string& line, const std::function<void()>& body) {
  script_.push_back(line);
  ++tally_.actions;
  const Snapshot before = snapshot();
  if (effects & kUnsettles) settled_ = false;

  bool failed = false;
  try {
    body();
  } catch (const Error& e) {
    failed = true;
    // Counted by command, and a set by its property: "set MaxLength: 6 Overflow".
    const std::string_view noScript = "# a script cannot write this: ";
    std::string what = line.starts_with(noScript) ? line.substr(noScript.size()) : line;
    if (what.starts_with("bag")) what = "read";
    what = what.substr(0, what.find(' ', what.starts_with("set ") ? 4 : 0));
    ++tally_.errors[what + ": " + std::to_string(e.number()) + " " + e.description()];
  } catch (const std::exception& e) {
    fail(std::string("an exception other than vektext::Error came out: ") + typeid(e).name() + ": " +
         e.what());
    return;
  } catch (...) {
    fail("something other than an exception class came out");
    return;
  }

  if (failed) {
    // The procedure stopped at the failing step and kept what it did.
    if (!snapshot().sameAs(before)) settled_ = false;
  } else if (effects & kRefreshes) {
    settled_ = true;
  }
  if (!failed) check(effects, before);
}

void Episode::set(const char* name, const Variant& value, unsigned effects) {
  const vekText::PropertyInfo* property = vekText::findProperty(name);
  auto literal = scriptValue(value);
  std::string line = literal ? std::string("set ") + name + " " + *literal
                             : std::string("# a script cannot write this: set ") + name + " NaN";
  act(effects, line, [&] { property->set(*control_, value); });
}

void Episode::check(unsigned effects, const Snapshot& before) {
  const Snapshot after = snapshot();
  if ((effects & kUser) && before.userBlocked &&
      (after.text != before.text || !sameDouble(after.fields.Value, before.fields.Value)))
    return fail("a locked or disabled control changed for the user");
  if ((effects & kChangesNothing) && !after.sameAs(before))
    return fail("an action that must change nothing changed the control");
  if (before.fields.Style == AsTextBox && after.fields.Style == AsTextBox && !(effects & kEditsText) &&
      after.text != before.text)
    return fail("a plain text box lost its text to an action that does not edit it");
  checkNumberBox();
}

void Episode::checkNumberBox() {
  const vekTextFields& f = control_->fields();
  if (!settled_ || (f.Style != AsNumBox && f.Style != AsSpinner)) return;
  ++tally_.checked;
  const std::string text = host_->box().text();
  const std::size_t point = text.find('.');
  if (f.DecPlaces > 0) {
    if (point == std::string::npos) return fail("the text has no point");
    if (point == 0) return fail("nothing stands before the point");
    if (text.size() - point - 1 != static_cast<std::size_t>(f.DecPlaces))
      return fail("the text does not have DecPlaces digits after the point");
  } else {
    if (text.empty()) return fail("the text is empty");
    if (point != std::string::npos) return fail("a whole-number text has a point");
  }
  const std::optional<double> shown = strictNumber(text);
  if (!shown) return fail("the text is not a number");
  if (*shown != f.Value) return fail("Value is not the number the text shows");
  if (f.LastText != text) return fail("LastText is not the text on show");
}

void Episode::fail(const std::string& problem) {
  if (failure_) return;
  std::ostringstream s;
  s << problem << "\n  after action " << script_.size() << " of this episode (episode " << tally_.episodes
    << ", seed " << settings_.seed << ")\n  state: " << describe(*host_, control_->fields())
    << "\n  last actions:\n";
  const std::size_t from = script_.size() > 25 ? script_.size() - 25 : 0;
  for (std::size_t i = from; i < script_.size(); ++i) s << "    " << script_[i] << "\n";
  failure_ = s.str();
}

// ---- random values ----

// A number with up to four decimals, mostly small, sometimes negative.
double Episode::number() {
  static const std::vector<long long> magnitudes = {9, 99, 999, 99999, 9999999};
  const int places = dice_.between(0, 4);
  double n = static_cast<double>(dice_.between(0LL, dice_.pick(magnitudes))) / std::pow(10.0, places);
  return dice_.chance(0.2) ? -n : n;
}

Variant Episode::numberOrOdd(double oddChance) {
  if (dice_.chance(oddChance)) return dice_.pick(oddValues());
  if (dice_.chance(0.1)) return Variant(0.0);
  return Variant(number());
}

Variant Episode::maxLengthValue() {
  if (dice_.chance(0.04)) return dice_.pick(oddValues());
  if (dice_.chance(0.04)) return Variant(std::int32_t{32767});
  return Variant(static_cast<std::int32_t>(dice_.between(0, 18)));
}

Variant Episode::decPlacesValue() {
  if (dice_.chance(0.04)) return dice_.pick(oddValues());
  if (dice_.chance(0.03)) return Variant(static_cast<std::int32_t>(dice_.between(-3, 40)));
  return Variant(static_cast<std::int32_t>(dice_.between(0, 5)));
}

Variant Episode::styleValue() {
  if (dice_.chance(0.05)) return Variant(std::int32_t{dice_.chance(0.5) ? 7 : -1});
  if (dice_.chance(0.03)) return dice_.pick(oddValues());
  return Variant(static_cast<std::int32_t>(dice_.between(0, 2)));
}

// One to four characters: mostly digits and points, sometimes what the
// filter must swallow (letters, signs, blanks, Enter, bytes above 127).
std::string Episode::typedText() {
  static const std::string others = "abzE-+ ,e";
  std::string s;
  const int n = dice_.chance(0.7) ? 1 : dice_.between(2, 4);
  for (int i = 0; i < n; ++i) {
    const int kind = dice_.between(0, 99);
    if (kind < 62) {
      s += static_cast<char>('0' + dice_.between(0, 9));
    } else if (kind < 80) {
      s += '.';
    } else if (kind < 95) {
      s += others[static_cast<std::size_t>(dice_.between(0, static_cast<int>(others.size()) - 1))];
    } else if (kind < 98) {
      s += dice_.pick(std::vector<char>{'\r', '\b', '\t'});
    } else {
      utf8::append(s, anyCharacter());
    }
  }
  return s;
}

// A character from anywhere in Unicode: Latin-1, two- and three-byte UTF-8,
// and beyond U+FFFF.
char32_t Episode::anyCharacter() {
  switch (dice_.between(0, 3)) {
    case 0: return static_cast<char32_t>(dice_.between(128, 255));
    case 1: return static_cast<char32_t>(dice_.between(0x100, 0x7FF));
    case 2: {
      const auto c = static_cast<char32_t>(dice_.between(0x800, 0xFFFF));
      return c >= 0xD800 && c <= 0xDFFF ? U'€' : c;
    }
    default: return static_cast<char32_t>(dice_.between(0x10000, 0x10FFFF));
  }
}

std::string Episode::pastedText() {
  const int kind = dice_.between(0, 199);
  if (kind < 100) {  // number-like: digits with perhaps a point and a sign
    std::string s = dice_.chance(0.15) ? "-" : "";
    const int digits = dice_.between(0, 8);
    const int pointAt = dice_.chance(0.5) ? dice_.between(0, digits) : -1;
    for (int i = 0; i <= digits; ++i) {
      if (i == pointAt) s += '.';
      if (i < digits) s += static_cast<char>('0' + dice_.between(0, 9));
    }
    return s;
  }
  if (kind < 150) {  // bits of text
    static const std::vector<std::string> pieces = {"abc",  " 12 ", "1e5", "-0",    "+7", "..", "1,5",
                                                    "0x10", " ",    "\t3", "9.9.9", "-",  ".5", "5."};
    return dice_.pick(pieces);
  }
  if (kind < 160) return "";
  if (kind < 185) {  // random characters, ASCII or not
    std::string s;
    const int n = dice_.between(1, 6);
    for (int i = 0; i < n; ++i) {
      if (dice_.chance(0.5)) {
        s += static_cast<char>(dice_.between(1, 127));
      } else {
        utf8::append(s, anyCharacter());
      }
    }
    return s;
  }
  if (kind < 199) {  // a long run of digits, perhaps with a point inside
    std::string s(static_cast<std::size_t>(dice_.between(100, 3000)), '7');
    if (dice_.chance(0.5))
      s[static_cast<std::size_t>(dice_.between(0, static_cast<int>(s.size()) - 1))] = '.';
    return s;
  }
  // Longer than the numeric styles can hold (their caret is a 16-bit integer).
  std::string s(33000, '1');
  if (dice_.chance(0.5)) s[32900] = '.';
  return s;
}

// ---- the actions ----

void Episode::typeSomething() {
  const std::string text = typedText();
  act(kUser | kEditsText, "type " + quote(text), [&] { host_->type(text); });
}

void Episode::pressKey() {
  struct Key {
    std::int16_t code;
    const char* name;  // as a script names it
  };
  static const std::vector<Key> choices = {{keys::Backspace, "Backspace"},
                                           {keys::Backspace, "Backspace"},
                                           {keys::Backspace, "Backspace"},
                                           {keys::Delete, "Delete"},
                                           {keys::Delete, "Delete"},
                                           {keys::Left, "Left"},
                                           {keys::Right, "Right"},
                                           {keys::Home, "Home"},
                                           {keys::End, "End"},
                                           {keys::Up, "Up"},
                                           {keys::Up, "Up"},
                                           {keys::Down, "Down"},
                                           {keys::Down, "Down"},
                                           {keys::Enter, "Enter"}};
  const Key key = dice_.pick(choices);
  act(kUser | kEditsText, std::string("key ") + key.name, [&] { host_->key(key.code); });
}

void Episode::moveCaret() {
  const std::int32_t n = dice_.between(-2, textLength() + 2);
  act(kUser, "caret " + std::to_string(n), [&] { host_->caret(n); });
}

void Episode::selectSome() {
  const std::int32_t start = dice_.between(-1, textLength() + 1);
  const std::int32_t length = dice_.between(-1, textLength() + 2);
  act(kUser, "select " + std::to_string(start) + " " + std::to_string(length),
      [&] { host_->select(start, length); });
}

void Episode::pasteSomething() {
  const std::string text = pastedText();
  act(kUser | kEditsText, "paste " + quote(text), [&] { host_->paste(text); });
}

// The up-down button: visible as created, and in the spinner style after a refresh.
void Episode::clickButton() {
  if (dice_.chance(0.5)) {
    act(kUser | kEditsText, "up", [&] { host_->up(); });
  } else {
    act(kUser | kEditsText, "down", [&] { host_->down(); });
  }
}

void Episode::clickBox() {
  switch (dice_.between(0, 2)) {
    case 0: act(kUser | kChangesNothing, "click", [&] { host_->click(); }); break;
    case 1: act(kUser | kChangesNothing, "dblclick", [&] { host_->dblClick(); }); break;
    default:
      act(kUser | kChangesNothing, "mousemove 1 0 10.5 20.0",
          [&] { host_->mouse(headless::HeadlessTextBox::Mouse::Move, 1, 0, 10.5f, 20.0f); });
      break;
  }
}

// One of the properties that decide the format: 0 Style, 1 MaxLength,
// 2 DecPlaces, 3 MaxValue, 4 MinValue; the bounds are odd values at rate `odd`.
void Episode::setFormatProperty(int which, double odd) {
  switch (which) {
    case 0: set("Style", styleValue(), kRefreshes | kUnsettles); break;
    case 1: set("MaxLength", maxLengthValue(), kRefreshes | kUnsettles); break;
    case 2: set("DecPlaces", decPlacesValue(), kRefreshes | kUnsettles); break;
    case 3: set("MaxValue", numberOrOdd(odd), kRefreshes); break;
    default: set("MinValue", numberOrOdd(odd), 0); break;
  }
}

// The properties that decide the format, and the notifications that apply them.
void Episode::setLimit() {
  const int which = dice_.between(0, 9);
  switch (which) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: setFormatProperty(which, 0.1); break;
    case 5:
    case 6: set("Value", numberOrOdd(0.1), kRefreshes | kSetsValue); break;
    case 7:
    case 8: act(kRefreshes, "paint", [&] { control_->Paint(); }); break;
    default: act(0, "exitfocus", [&] { control_->ExitFocus(); }); break;
  }
}

void Episode::setOther() {
  const bool locked = host_->box().locked();
  const bool enabled = host_->container().enabled();
  switch (dice_.between(0, 7)) {
    case 0:  // locked stretches stay short
      set("Locked", Variant(dice_.chance(locked ? 0.3 : 0.5)), 0);
      break;
    case 1: set("Enabled", Variant(dice_.chance(enabled ? 0.8 : 0.7)), 0); break;
    case 2:
      set("Increment",
          dice_.chance(0.15)
              ? dice_.pick(oddValues())
              : Variant(dice_.pick(std::vector<double>{1, 0.5, 2.5, 0.25, 3, 0.01, 0, -1, 1000})),
          0);
      break;
    case 3: set("Wrap", dice_.chance(0.1) ? dice_.pick(oddValues()) : Variant(dice_.chance(0.5)), 0); break;
    case 4: set("BorderStyle", Variant(static_cast<std::int32_t>(dice_.between(0, 2))), 0); break;
    case 5: set("Alignment", Variant(static_cast<std::int32_t>(dice_.between(-1, 3))), 0); break;
    default:
      set("SelStart", Variant(static_cast<std::int32_t>(dice_.between(-1, textLength() + 2))), 0);
      break;
  }
}

// The host writes the text: anything, a number as text, or a number.
void Episode::setText() {
  Variant v = dice_.chance(0.8) ? Variant(pastedText()) : numberOrOdd(0.2);
  set("Text", v, kEditsText);
}

void Episode::resize() {
  if (dice_.chance(0.3)) {
    act(0, "resize", [&] { control_->Resize(); });
    return;
  }
  // Mostly sizes the arrangement fits in; sometimes one too small for it.
  const bool small = dice_.chance(0.1);
  const std::int32_t w = small ? dice_.between(0, 250) : dice_.between(600, 4000);
  const std::int32_t h = small ? dice_.between(0, 60) : dice_.between(200, 900);
  act(0, "size " + std::to_string(w) + " " + std::to_string(h), [&] {
    host_->container().setSize(w, h);
    control_->Resize();
  });
}

// The host's event handlers change the keys they are given, or stop doing so.
void Episode::handler() {
  auto& container = host_->container();
  switch (dice_.between(0, 3)) {
    case 0: {
      const auto ascii = dice_.pick(std::vector<std::int16_t>{0, 8, 13, 46, 55, 65, 300, -1});
      act(kUser, "on KeyPress KeyAscii " + std::to_string(ascii),
          [&] { container.setHandler("KeyPress", "KeyAscii", ascii); });
      break;
    }
    case 1: {
      const auto code = dice_.pick(std::vector<std::int16_t>{0, keys::Up, keys::Down, keys::Delete});
      act(kUser, "on KeyDown KeyCode " + std::to_string(code),
          [&] { container.setHandler("KeyDown", "KeyCode", code); });
      break;
    }
    case 2: act(kUser, "on KeyPress", [&] { container.clearHandler("KeyPress"); }); break;
    default: act(kUser, "on KeyDown", [&] { container.clearHandler("KeyDown"); }); break;
  }
}

// A host program may call the steps itself, whatever the style.
void Episode::stepDirectly() {
  if (dice_.chance(0.5)) {
    act(kEditsText, "# a script cannot write this: StepUp", [&] { control_->StepUp(); });
  } else {
    act(kEditsText, "# a script cannot write this: StepDown", [&] { control_->StepDown(); });
  }
}

// Stored properties, some of them odd, loaded straight into the fields.
void Episode::readBag() {
  MemoryPropertyBag bag;
  std::string lines = "bag clear";
  const int n = dice_.between(1, 6);
  for (int i = 0; i < n; ++i) {
    const int which = dice_.between(0, 9);
    static const char* const names[] = {"Value",    "MaxLength", "DecPlaces", "Text",   "Style",
                                        "MaxValue", "MinValue",  "Increment", "Locked", "Colour"};
    Variant v;
    switch (which) {
      case 1: v = maxLengthValue(); break;
      case 2: v = decPlacesValue(); break;
      case 3: v = Variant(pastedText()); break;
      case 4: v = styleValue(); break;
      case 8: v = Variant(dice_.chance(0.5)); break;
      default: v = numberOrOdd(0.2); break;
    }
    auto literal = scriptValue(v);
    if (!literal) continue;  // a bag line cannot hold NaN; leave it out
    bag.set(names[which], v);
    lines += std::string("\nbag ") + names[which] + " " + *literal;
  }
  lines += "\nread";
  act(kUnsettles | kEditsText | kSetsValue, lines, [&] { control_->ReadProperties(bag); });
}

void Episode::writeBag() {
  MemoryPropertyBag bag;
  act(kChangesNothing, "write", [&] { control_->WriteProperties(bag); });
}

// ---- faults the run has found, kept as fixed cases ----

// A spinner whose bounds have more decimals than it shows: the bound is shown
// rounded, and Value must be that shown number even when the rounded text was
// already on show (no change of the text, so no change processing re-read it).
TEST(RandomControlFindings, ValueIsTheShownNumberAfterACutBackToABound) {
  struct Row {
    const char* what;
    std::function<void(HeadlessHost&, vekText&)> act;
    const char* text;
    double value;
  };
  const std::vector<Row> rows = {
      {"a digit typed past MaxValue 0.88, again", [](HeadlessHost& h, vekText&) { h.type("33"); }, "0.9",
       0.9},
      {"focus exit above MaxValue 0.88",
       [](HeadlessHost& h, vekText& c) {
         h.type("3");
         c.ExitFocus();
       },
       "0.9", 0.9},
      {"focus exit below MinValue 0.04", [](HeadlessHost&, vekText& c) { c.ExitFocus(); }, "0.0", 0.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    HeadlessHost host;
    vekText control(host);
    control.InitProperties();
    control.setStyle(std::int32_t{AsSpinner});
    control.setMaxLength(std::int16_t{3});
    control.setDecPlaces(std::int16_t{1});
    control.setMaxValue(0.88);
    control.setMinValue(0.04);
    row.act(host, control);
    EXPECT_EQ(control.Text(), row.text);
    EXPECT_EQ(control.Value(), row.value);
  }
}

// ---- the test ----

TEST(RandomControl, KeepsItsPromisesUnderRandomUse) {
  std::string problem;
  const std::optional<RunSettings> settings = settingsFromEnvironment(problem);
  ASSERT_TRUE(settings) << problem;
  std::cout << "[ random   ] seed " << settings->seed << ", " << settings->actions << " actions\n";

  std::mt19937 engine(settings->seed);
  Tally tally;
  while (tally.actions < settings->actions) {
    ++tally.episodes;
    // Episodes of a few hundred actions, so that fresh controls and new
    // limits come round often.
    const long budget =
        std::min(settings->actions, tally.actions + std::uniform_int_distribution<long>(50, 400)(engine));
    Episode episode(engine, tally, *settings);
    episode.run(budget);
    if (episode.failure()) {
      const char* file = "random_failure.play";
      std::ofstream out(file);
      out << "# seed " << settings->seed << ", episode " << tally.episodes << "\n";
      for (const auto& line : episode.script()) out << line << "\n";
      FAIL() << *episode.failure() << "  the whole episode is in " << file << " (vektext play " << file
             << "); the run repeats with VEKTEXT_RANDOM_SEED=" << settings->seed
             << " VEKTEXT_RANDOM_ACTIONS=" << settings->actions;
    }
  }

  std::cout << "[ random   ] " << tally.episodes << " episodes, " << tally.actions
            << " actions, number-box promises checked after " << tally.checked << "\n";
  for (const auto& [what, count] : tally.errors)
    std::cout << "[ random   ]   error " << what << " x" << count << "\n";
}

}  // namespace
}  // namespace vektext
