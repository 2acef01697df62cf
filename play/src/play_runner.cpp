/*
 * Reads a play script line by line, splits each line into tokens, looks the first word up in a
 * command table and calls that row's member function. Each command either drives the backend or
 * prints observations through emit. Script mistakes throw ScriptError, which stops run with status
 * 2. Errors of the control, and running out of memory, print as "error N description" and the
 * script goes on. The runner keeps what outlives each instance: whether one was created, the
 * property bag and the host event handlers, which createControl replays onto every new instance.
 */
#include "vektext/play/play_runner.h"

#include <fstream>
#include <iostream>
#include <istream>
#include <new>
#include <ostream>

#include "vektext/control/vek_text.h"
#include "vektext/platform/key_codes.h"
#include "vektext/play/form_file_commands.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/value_text.h"

namespace vektext::play {
namespace {

// Only these nine names are known, matched exactly; any other word ends the script with a
// ScriptError.
std::int16_t keyCodeByName(const std::string& name) {
  static const std::map<std::string, std::int16_t> names = {
      {"Backspace", keys::Backspace}, {"Enter", keys::Enter}, {"Delete", keys::Delete}, {"Left", keys::Left},
      {"Right", keys::Right},         {"Home", keys::Home},   {"End", keys::End},       {"Up", keys::Up},
      {"Down", keys::Down},
  };
  auto it = names.find(name);
  if (it == names.end()) throw ScriptError("unknown key: " + name);
  return it->second;
}

// The by-reference arguments of each event, and whether each is a single.
const std::map<std::string, std::vector<std::string>>& eventArguments() {
  // For `on`, the argument names each event accepts; an event with an empty list can only be
  // cleared, since any argument name is refused for it.
  static const std::map<std::string, std::vector<std::string>> args = {
      {"Change", {}},
      {"Click", {}},
      {"DblClick", {}},
      {"KeyDown", {"KeyCode", "Shift"}},
      {"KeyPress", {"KeyAscii"}},
      {"KeyUp", {"KeyCode", "Shift"}},
      {"MouseDown", {"Button", "Shift", "X", "Y"}},
      {"MouseMove", {"Button", "Shift", "X", "Y"}},
      {"MouseUp", {"Button", "Shift", "X", "Y"}},
  };
  return args;
}

std::string literalArgument(const Token& token, const char* command) {
  // A bare word is refused even when its text is the same, so TEXT arguments must be quoted.
  if (!token.literal) throw ScriptError(std::string(command) + " needs a string literal in double quotes");
  return token.text;
}

}  // namespace

PlayRunner::PlayRunner(PlayBackend& backend, std::ostream& out) : backend_(backend), out_(out) {}

void PlayRunner::emit(const std::string& line) {
  out_ << line << '\n';
}

vekText& PlayRunner::control() {
  if (!created_) throw ScriptError("no control yet: start with create or new");
  return backend_.control();
}

int PlayRunner::run(std::istream& script, std::ostream& err) {
  std::string line;
  // Counts every line read, blank and comment lines included, so the reported number is the line's
  // place in the file.
  long number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Drops the carriage return of CRLF endings, which getline keeps because the file is read in
    // binary mode.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      runLine(line);
    } catch (const ScriptError& e) {
      // The trace written so far is flushed before the message, so it stands complete up to the
      // failing line.
      out_.flush();
      err << "vektext: line " << number << ": " << e.what() << '\n';
      return 2;
    }
  }
  out_.flush();
  return 0;
}

int PlayRunner::runFile(const std::string& file, const std::string& program) {
  // "-" reads standard input; messages go to standard error either way.
  if (file == "-") return run(std::cin, std::cerr);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << program << ": cannot open " << file << '\n';
    return 2;
  }
  return run(in, std::cerr);
}

void PlayRunner::runLine(const std::string& line) {
  std::size_t first = line.find_first_not_of(" \t");
  // Blank lines and lines whose first non-blank character is # are skipped before tokenizing.
  if (first == std::string::npos || line[first] == '#') return;
  std::vector<Token> tokens = tokenize(line);
  if (tokens.front().literal) throw ScriptError("a line starts with a command word");
  const std::string command = tokens.front().text;
  Args args(tokens.begin() + 1, tokens.end());
  // Only errors of the control are caught here; a ScriptError passes up to run and ends the
  // script.
  try {
    execute(command, args);
  } catch (const Error& e) {
    emit("error " + std::to_string(e.number()) + " " + e.description());
  } catch (const std::bad_alloc&) {
    // Running out of memory prints like an error 7 of the control, with its standard description.
    Error e(ErrorNumber::OutOfMemory);
    emit("error " + std::to_string(e.number()) + " " + e.description());
  }
}

// ---- the commands: one row each ----

// Each row: the command's name, its usage (shown when the count of arguments
// is wrong), how many arguments it takes, whether it needs a control, and the
// member function that carries it out. Rows stand in the order of the script
// format's tables.
struct PlayRunner::Command {
  const char* name;
  const char* usage;
  // Inclusive bounds on the count of arguments; outside them the usage text becomes the error.
  std::size_t minArgs, maxArgs;
  // When set, execute calls control() first, so a missing instance is reported before any argument
  // is parsed.
  bool needsControl;
  void (PlayRunner::*run)(const std::string& command, const Args& args);
};

// Built once, on the first call. Several rows share one member function, which tells them apart by
// the command name passed in.
const std::vector<PlayRunner::Command>& PlayRunner::commands() {
  // clang-format off
  static const std::vector<Command> table = {
      // lifecycle and notifications
      {"create",    "create",                     0, 0, false, &PlayRunner::createControl},
      {"new",       "new",                        0, 0, false, &PlayRunner::createControl},
      {"size",      "size W H",                   2, 2, true,  &PlayRunner::sizeContainer},
      {"resize",    "resize",                     0, 0, true,  &PlayRunner::notifyContainer},
      {"paint",     "paint",                      0, 0, true,  &PlayRunner::notifyContainer},
      {"exitfocus", "exitfocus",                  0, 0, true,  &PlayRunner::notifyContainer},
      // properties and methods
      {"set",       "set NAME VALUE",             2, 2, true,  &PlayRunner::setProperty},
      {"get",       "get NAME",                   1, 1, true,  &PlayRunner::getProperty},
      {"about",     "about",                      0, 0, true,  &PlayRunner::about},
      {"seed",      "seed N",                     1, 1, false, &PlayRunner::seed},
      // the user at the text box and the up-down button
      {"type",      "type \"TEXT\"",              1, 1, true,  &PlayRunner::typeText},
      {"key",       "key NAME",                   1, 1, true,  &PlayRunner::pressKey},
      {"caret",     "caret N",                    1, 1, true,  &PlayRunner::putCaret},
      {"select",    "select START LENGTH",        2, 2, true,  &PlayRunner::selectText},
      {"paste",     "paste \"TEXT\"",             1, 1, true,  &PlayRunner::pasteText},
      {"click",     "click",                      0, 0, true,  &PlayRunner::clickBox},
      {"dblclick",  "dblclick",                   0, 0, true,  &PlayRunner::clickBox},
      {"mousedown", "mousedown B S X Y",          4, 4, true,  &PlayRunner::mouse},
      {"mousemove", "mousemove B S X Y",          4, 4, true,  &PlayRunner::mouse},
      {"mouseup",   "mouseup B S X Y",            4, 4, true,  &PlayRunner::mouse},
      {"up",        "up",                         0, 0, true,  &PlayRunner::clickUpDown},
      {"down",      "down",                       0, 0, true,  &PlayRunner::clickUpDown},
      // host event handlers
      {"on",        "on EVENT [ARG VALUE]",       1, 3, false, &PlayRunner::handler},
      // stored properties
      {"bag",       "bag KEY VALUE or bag clear", 1, 2, false, &PlayRunner::bag},
      {"read",      "read",                       0, 0, true,  &PlayRunner::readBag},
      {"write",     "write",                      0, 0, true,  &PlayRunner::writeBag},
      {"save",      "save FILE",                  1, 1, false, &PlayRunner::saveOrLoad},
      {"load",      "load FILE",                  1, 1, false, &PlayRunner::saveOrLoad},
      // inspection
      {"state",     "state",                      0, 0, true,  &PlayRunner::state},
      {"layout",    "layout",                     0, 0, true,  &PlayRunner::layout},
  };
  // clang-format on
  return table;
}

void PlayRunner::execute(const std::string& command, const Args& args) {
  const auto& table = commands();
  // A linear search by exact, case-sensitive name.
  auto row = std::find_if(table.begin(), table.end(), [&](const Command& c) { return command == c.name; });
  if (row == table.end()) throw ScriptError("unknown command: " + command);
  if (args.size() < row->minArgs || args.size() > row->maxArgs)
    throw ScriptError(std::string("usage: ") + row->usage);
  if (row->needsControl) control();  // "no control yet" before anything else
  (this->*(row->run))(command, args);
}

// ---- lifecycle and notifications ----

void PlayRunner::createControl(const std::string& command, const Args&) {
  // The sink captures this, so every observation of the new instance goes through emit to out_.
  backend_.create([this](const std::string& l) { emit(l); });
  created_ = true;
  // Handlers set with `on` before this instance existed are replayed onto it.
  for (const auto& [event, actions] : handlers_.all())
    for (const auto& [argument, value] : actions) backend_.setHandler(event, argument, value);
  // `new` then runs InitProperties on the instance; `create` does not.
  if (command == "new") backend_.control().InitProperties();
}

void PlayRunner::sizeContainer(const std::string&, const Args& args) {
  // Each must fit 32 bits, or parseWhole raises a ScriptError.
  std::int32_t w = parseWhole(args[0], "W");
  std::int32_t h = parseWhole(args[1], "H");
  backend_.setSize(w, h);
}

void PlayRunner::notifyContainer(const std::string& command, const Args&) {
  // One function for three rows, told apart by the command name.
  if (command == "resize") backend_.resize();
  if (command == "paint") backend_.paint();
  if (command == "exitfocus") backend_.exitFocus();
}

// ---- properties and methods ----

const vekText::PropertyInfo& PlayRunner::propertyNamed(const Token& name) {
  const vekText::PropertyInfo* p = vekText::findProperty(name.text);
  // A quoted name is never taken as a property name, even when it spells one.
  if (name.literal || !p) throw ScriptError("unknown property: " + name.text);
  return *p;
}

void PlayRunner::setProperty(const std::string&, const Args& args) {
  const vekText::PropertyInfo& p = propertyNamed(args[0]);
  // The value is parsed before the setter runs. Conversion and range errors from p.set are Error
  // and print as an error line.
  Variant value = parseValue(args[1]);
  p.set(control(), value);
}

void PlayRunner::getProperty(const std::string&, const Args& args) {
  const vekText::PropertyInfo& p = propertyNamed(args[0]);
  Variant value = p.get(control());
  // The property's name comes from the table entry, and the value takes formatVariant's text: a
  // double 1.5 prints as "Value = 1.5".
  emit(std::string(p.name) + " = " + formatVariant(value));
}

void PlayRunner::about(const std::string&, const Args&) {
  // showAbout is set only when a backend attaches the about commands; without it, `about` is a
  // script error.
  if (!showAbout) throw ScriptError("about is not available in this build");
  showAbout();
}

void PlayRunner::seed(const std::string&, const Args& args) {
  // N is parsed, and a bad N reported, before checking that seeding is available.
  std::int32_t n = parseWhole(args[0], "N");
  if (!seedRandom) throw ScriptError("seed is not available in this build");
  seedRandom(n);
}

// ---- the user at the text box and the up-down button ----

void PlayRunner::typeText(const std::string&, const Args& args) {
  std::string text = literalArgument(args[0], "type");
  backend_.type(text);
}

void PlayRunner::pressKey(const std::string&, const Args& args) {
  // The key name is taken as its text, whether written bare or quoted.
  std::int16_t code = keyCodeByName(args[0].text);
  backend_.key(code);
}

void PlayRunner::putCaret(const std::string&, const Args& args) {
  // Any 32-bit value, negative ones included, goes to the backend as given.
  std::int32_t n = parseWhole(args[0], "N");
  backend_.caret(n);
}

void PlayRunner::selectText(const std::string&, const Args& args) {
  std::int32_t start = parseWhole(args[0], "START");
  std::int32_t length = parseWhole(args[1], "LENGTH");
  backend_.select(start, length);
}

void PlayRunner::pasteText(const std::string&, const Args& args) {
  std::string text = literalArgument(args[0], "paste");
  backend_.paste(text);
}

void PlayRunner::clickBox(const std::string& command, const Args&) {
  // Only the click and dblclick rows reach here, so anything but click means a double click.
  command == "click" ? backend_.click() : backend_.dblClick();
}

void PlayRunner::mouse(const std::string& command, const Args& args) {
  using Mouse = headless::HeadlessTextBox::Mouse;
  std::int32_t b = parseWhole(args[0], "B");
  std::int32_t s = parseWhole(args[1], "S");
  double x = parseNumber(args[2], "X");
  double y = parseNumber(args[3], "Y");
  // B and S are read as 32-bit values but must fit the 16-bit button and shift arguments: -32768
  // passes and 32768 fails. X and Y are narrowed to single precision below.
  if (b < -32768 || b > 32767 || s < -32768 || s > 32767) throw ScriptError("B and S must fit 16 bits");
  // Only the three mouse rows reach here, so anything that is neither down nor move is up.
  Mouse what = command == "mousedown" ? Mouse::Down : command == "mousemove" ? Mouse::Move : Mouse::Up;
  backend_.mouse(what, static_cast<std::int16_t>(b), static_cast<std::int16_t>(s), static_cast<float>(x),
                 static_cast<float>(y));
}

void PlayRunner::clickUpDown(const std::string& command, const Args&) {
  command == "up" ? backend_.up() : backend_.down();
}

// ---- host event handlers: on EVENT [ARG VALUE] ----

void PlayRunner::handler(const std::string&, const Args& args) {
  // The table allows one to three arguments; two would name an argument without its value, so that
  // count is refused here.
  if (args.size() == 2) throw ScriptError("usage: on EVENT [ARG VALUE]");
  const std::string& event = args[0].text;
  auto known = eventArguments().find(event);
  if (args[0].literal || known == eventArguments().end()) throw ScriptError("unknown event: " + event);
  // With only an event, that event's handler is cleared, in the runner's record and, once an
  // instance exists, on the backend.
  if (args.size() == 1) {
    handlers_.clear(event);
    if (created_) backend_.clearHandler(event);
    return;
  }
  const std::string& argument = args[1].text;
  const auto& allowed = known->second;
  if (std::find(allowed.begin(), allowed.end(), argument) == allowed.end())
    throw ScriptError(event + " has no argument " + argument);
  double value = 0.0;
  try {
    Variant v = parseValue(args[2]);
    // X and Y convert as singles and the other arguments as 16-bit integers, stored as a double
    // either way: 2.5 for KeyCode rounds to 2 (ties to even), and 40000 raises Overflow.
    value = (argument == "X" || argument == "Y") ? static_cast<double>(toSingle(v)) : toInteger(v);
  } catch (const Error& e) {
    // A bad value here is a script mistake, not an error of the control, so it ends the script.
    throw ScriptError("value for " + argument + ": " + e.description());
  }
  // Recorded first, so createControl replays it onto later instances too.
  handlers_.set(event, argument, value);
  if (created_) backend_.setHandler(event, argument, value);
}

// ---- stored properties ----

void PlayRunner::bag(const std::string&, const Args& args) {
  // Only the bare word clear empties the bag; a quoted "clear" with no value falls through to the
  // usage error.
  if (args.size() == 1 && !args[0].literal && args[0].text == "clear") {
    bag_.clear();
    return;
  }
  if (args.size() != 2) throw ScriptError("usage: bag KEY VALUE or bag clear");
  // The key is taken as written, quoted or not.
  bag_.set(args[0].text, parseValue(args[1]));
}

void PlayRunner::readBag(const std::string&, const Args&) {
  // ReadProperties sees the bag as it stands, with entries from `bag`, `write` or `load`.
  control().ReadProperties(bag_);
}

void PlayRunner::writeBag(const std::string&, const Args&) {
  vekText& c = control();
  // Emptied first, so afterwards the bag holds just what WriteProperties stored.
  bag_.clear();
  // Each stored entry also prints as "write NAME VALUE", in the order WriteProperties stores them.
  bag_.onWrite = [this](std::string_view name, const Variant& v) {
    emit("write " + std::string(name) + " " + formatVariant(v));
  };
  try {
    c.WriteProperties(bag_);
  } catch (...) {
    // The callback captures this, so it is removed on every path out and is in place only while
    // WriteProperties runs.
    bag_.onWrite = nullptr;
    throw;
  }
  bag_.onWrite = nullptr;
}

// Needs no control: both act on the runner's bag only. File and format errors are Error and print
// as an error line. loadBag replaces the bag only after the whole file was read.
void PlayRunner::saveOrLoad(const std::string& command, const Args& args) {
  if (command == "save") {
    saveBag(bag_, args[0].text);
  } else {
    loadBag(bag_, args[0].text);
  }
}

// ---- inspection ----

void PlayRunner::state(const std::string&, const Args&) {
  printState();
}

void PlayRunner::layout(const std::string&, const Args&) {
  printLayout();
}

void PlayRunner::printState() {
  // Puts the text box's own state (text, caret, max length) beside the control's fields in one
  // line. Doubles print in the general text form and Increment with 7 digits, so a Value of 1e15
  // shows as Value=1E+15.
  const vekTextFields& f = control().fields();
  auto b = [](bool v) { return v ? "True" : "False"; };
  emit("state text=" + quote(backend_.boxText()) + " caret=" + std::to_string(backend_.boxCaret()) +
       " maxlen=" + std::to_string(backend_.boxMaxLength()) + " DotPos=" + std::to_string(f.DotPos) +
       " LastText=" + quote(f.LastText) + " MaxLength=" + std::to_string(f.MaxLength) +
       " DecPlaces=" + std::to_string(f.DecPlaces) + " IntDigits=" + std::to_string(f.IntDigits) +
       " Value=" + generalText(f.Value) + " Style=" + std::to_string(f.Style) +
       " Increment=" + singleText(f.Increment) + " MaxValue=" + generalText(f.MaxValue) +
       " MinValue=" + generalText(f.MinValue) + " Wrap=" + b(f.Wrap) +
       " MaxValueLen=" + std::to_string(f.MaxValueLen) + " Max=" + std::to_string(f.Max));
}

void PlayRunner::printLayout() {
  // One line per widget, in the backend's order, with its twips and visibility, then one line
  // naming the widgets from front to back.
  for (const WidgetPlacement& p : backend_.placements()) {
    emit("layout " + p.name + " " + std::to_string(p.left) + " " + std::to_string(p.top) + " " +
         std::to_string(p.width) + " " + std::to_string(p.height) + " " + (p.visible ? "True" : "False"));
  }
  std::string order = "layout order";
  for (const std::string& name : backend_.frontToBack()) order += " " + name;
  emit(order);
}

}  // namespace vektext::play
