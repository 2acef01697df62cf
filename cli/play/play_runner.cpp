/*
 * Runs a play script one line at a time against a PlayBackend and writes every result line to the
 * output stream. run reads each line, drops a trailing carriage return and hands it to runLine,
 * which tokenizes it and passes it to execute; execute looks the command word up in a table and
 * calls the member function of its group. A runtime Error or bad_alloc from a command becomes an
 * "error N description" line and the script goes on, while a ScriptError stops the run with status
 * 2. Most commands need create or new first, because control() refuses until created_ is set.
 * Handlers from `on` are kept in handlers_ and replayed onto the backend at each create, and bag_
 * is the one property store that bag, read, write, save and load share.
 */
#include "play/play_runner.h"

#include <fstream>
#include <iostream>
#include <istream>
#include <new>
#include <ostream>

#include "play/form_file_commands.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/trace_format.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

namespace vektext::play {
namespace {

// Only checks the count; a mismatch throws a ScriptError whose text is "usage: " followed by the
// form given.
void expectCount(const std::vector<Token>& args, std::size_t n, const char* usage) {
  if (args.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

// Names are matched exactly, so "left" is refused while "Left" gives keys::Left; the table is
// built on the first call and reused.
std::int16_t keyCodeByName(const std::string& name) {
  static const std::map<std::string, std::int16_t> names = {
      {"Backspace", keys::Backspace}, {"Enter", keys::Enter}, {"Delete", keys::Delete},
      {"Left", keys::Left},           {"Right", keys::Right}, {"Home", keys::Home},
      {"End", keys::End},             {"Up", keys::Up},       {"Down", keys::Down},
  };
  auto it = names.find(name);
  if (it == names.end()) throw ScriptError("unknown key: " + name);
  return it->second;
}

// The by-reference arguments of each event, and whether each is a single.
const std::map<std::string, std::vector<std::string>>& eventArguments() {
  // An event with an empty list, such as Click, accepts only the one-word form `on Click`, which
  // clears; any three-word form for it fails in handler with "has no argument".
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

// `type "abc"` passes abc through, but `type abc` throws, since only a double-quoted token is
// marked literal.
std::string literalArgument(const Token& token, const char* command) {
  if (!token.literal) throw ScriptError(std::string(command) + " needs a string literal in double quotes");
  return token.text;
}

}  // namespace

// The runner holds references only, so the backend and the stream must outlive it.
PlayRunner::PlayRunner(PlayBackend& backend, std::ostream& out) : backend_(backend), out_(out) {}

void PlayRunner::emit(const std::string& line) { out_ << line << '\n'; }

// Several commands call this only for its check, so that a missing instance is reported before any
// backend call is made.
vekText& PlayRunner::control() {
  if (!created_) throw ScriptError("no control yet: start with create or new");
  return backend_.control();
}

// Line numbers count every line read from 1, blank and comment lines included; output is flushed
// before the message so earlier result lines come out first.
int PlayRunner::run(std::istream& script, std::ostream& err) {
  std::string line;
  long number = 0;
  while (std::getline(script, line)) {
    ++number;
    // Lets a script saved with CRLF endings run the same as one with LF endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      runLine(line);
    } catch (const ScriptError& e) {
      out_.flush();
      err << "vektext: line " << number << ": " << e.what() << '\n';
      return 2;
    }
  }
  out_.flush();
  return 0;
}

int PlayRunner::runFile(const std::string& file, const std::string& program) {
  // "-" means standard input; a file is opened in binary mode and the carriage return is handled
  // in run instead.
  if (file == "-") return run(std::cin, std::cerr);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // A file that cannot be opened gives the same status, 2, as a script error.
    std::cerr << program << ": cannot open " << file << '\n';
    return 2;
  }
  return run(in, std::cerr);
}

void PlayRunner::runLine(const std::string& line) {
  // Blank lines and lines whose first non-blank character is # are skipped before tokenizing, so a
  // comment may be indented.
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return;
  std::vector<Token> tokens = tokenize(line);
  // A quoted first token is refused, so a string literal can never be taken as a command name.
  if (tokens.front().literal) throw ScriptError("a line starts with a command word");
  const std::string command = tokens.front().text;
  Args args(tokens.begin() + 1, tokens.end());
  // Only runtime errors are caught here; a ScriptError passes on to run and stops the script.
  try {
    execute(command, args);
  } catch (const Error& e) {
    emit("error " + std::to_string(e.number()) + " " + e.description());
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported with the runtime's OutOfMemory number, in the same form as
    // any other Error.
    Error e(ErrorNumber::OutOfMemory);
    emit("error " + std::to_string(e.number()) + " " + e.description());
  }
}

// Commands by name, each handled by the member function of its group.
void PlayRunner::execute(const std::string& command, const Args& args) {
  using Group = void (PlayRunner::*)(const std::string&, const Args&);
  // Several names share one group function, which tests the name again to pick its branch; a name
  // not in the table throws ScriptError.
  static const std::map<std::string, Group, std::less<>> groups = {
      {"create", &PlayRunner::lifecycle},     {"new", &PlayRunner::lifecycle},
      {"size", &PlayRunner::lifecycle},       {"resize", &PlayRunner::lifecycle},
      {"paint", &PlayRunner::lifecycle},      {"exitfocus", &PlayRunner::lifecycle},
      {"set", &PlayRunner::property},         {"get", &PlayRunner::property},
      {"about", &PlayRunner::aboutDialog},    {"seed", &PlayRunner::aboutDialog},
      {"type", &PlayRunner::userAction},      {"key", &PlayRunner::userAction},
      {"caret", &PlayRunner::userAction},     {"select", &PlayRunner::userAction},
      {"paste", &PlayRunner::userAction},     {"click", &PlayRunner::userAction},
      {"dblclick", &PlayRunner::userAction},  {"mousedown", &PlayRunner::userAction},
      {"mousemove", &PlayRunner::userAction}, {"mouseup", &PlayRunner::userAction},
      {"up", &PlayRunner::userAction},        {"down", &PlayRunner::userAction},
      {"on", &PlayRunner::handler},           {"bag", &PlayRunner::storedProperties},
      {"read", &PlayRunner::storedProperties}, {"write", &PlayRunner::storedProperties},
      {"save", &PlayRunner::storedProperties}, {"load", &PlayRunner::storedProperties},
      {"state", &PlayRunner::inspection},     {"layout", &PlayRunner::inspection},
  };
  auto it = groups.find(command);
  if (it == groups.end()) throw ScriptError("unknown command: " + command);
  (this->*(it->second))(command, args);
}

// create, new, size, resize, paint, exitfocus: the host's side of the instance.
void PlayRunner::lifecycle(const std::string& command, const Args& args) {
  // create and new both make a fresh instance that prints through emit; new also calls
  // InitProperties, while create leaves the properties to a later read.
  if (command == "create" || command == "new") {
    expectCount(args, 0, command.c_str());
    backend_.create([this](const std::string& l) { emit(l); });
    created_ = true;
    // Handlers recorded by `on` before this create, or for an earlier instance, are put on the new
    // one.
    for (const auto& [event, actions] : handlers_.all())
      for (const auto& [argument, value] : actions) backend_.setHandler(event, argument, value);
    if (command == "new") backend_.control().InitProperties();
  } else if (command == "size") {
    expectCount(args, 2, "size W H");
    std::int32_t w = parseWhole(args[0], "W");
    std::int32_t h = parseWhole(args[1], "H");
    // The backend takes the new size; control() here only checks that an instance exists.
    control();
    backend_.setSize(w, h);
  } else if (command == "resize") {
    expectCount(args, 0, "resize");
    control();
    backend_.resize();
  } else if (command == "paint") {
    expectCount(args, 0, "paint");
    control();
    backend_.paint();
  } else if (command == "exitfocus") {
    expectCount(args, 0, "exitfocus");
    control();
    backend_.exitFocus();
  }
}

// set NAME VALUE, get NAME.
void PlayRunner::property(const std::string& command, const Args& args) {
  if (command == "set" || command == "get") {
    expectCount(args, command == "set" ? 2 : 1, command == "set" ? "set NAME VALUE" : "get NAME");
    // A quoted name and an unknown name are refused in the same way; both set and get need a live
    // instance through control().
    const vekText::PropertyInfo* p = vekText::findProperty(args[0].text);
    if (args[0].literal || !p) throw ScriptError("unknown property: " + args[0].text);
    if (command == "set") {
      Variant value = parseValue(args[1]);
      p->set(control(), value);
    } else {
      Variant value = p->get(control());
      // The printed name is p->name from the property table, not the text the script gave.
      emit(std::string(p->name) + " = " + headless::formatVariant(value));
    }
  }
}

// about, seed.
void PlayRunner::aboutDialog(const std::string& command, const Args& args) {
  if (command == "about") {
    expectCount(args, 0, "about");
    control();
    // showAbout and seedRandom are attached from outside; while one is empty its command stops the
    // script. about checks for an instance first, seed does not.
    if (!showAbout) throw ScriptError("about is not available in this build");
    showAbout();
  } else if (command == "seed") {
    expectCount(args, 1, "seed N");
    std::int32_t n = parseWhole(args[0], "N");
    if (!seedRandom) throw ScriptError("seed is not available in this build");
    seedRandom(n);
  }
}

// The user at the text box and the up-down button.
void PlayRunner::userAction(const std::string& command, const Args& args) {
  using Mouse = headless::HeadlessTextBox::Mouse;
  if (command == "type") {
    expectCount(args, 1, "type \"TEXT\"");
    std::string text = literalArgument(args[0], "type");
    control();
    backend_.type(text);
  } else if (command == "key") {
    expectCount(args, 1, "key NAME");
    std::int16_t code = keyCodeByName(args[0].text);
    control();
    backend_.key(code);
  } else if (command == "caret") {
    expectCount(args, 1, "caret N");
    std::int32_t n = parseWhole(args[0], "N");
    control();
    backend_.caret(n);
  } else if (command == "select") {
    expectCount(args, 2, "select START LENGTH");
    std::int32_t start = parseWhole(args[0], "START");
    std::int32_t length = parseWhole(args[1], "LENGTH");
    control();
    backend_.select(start, length);
  } else if (command == "paste") {
    expectCount(args, 1, "paste \"TEXT\"");
    std::string text = literalArgument(args[0], "paste");
    control();
    backend_.paste(text);
  } else if (command == "click" || command == "dblclick") {
    expectCount(args, 0, command.c_str());
    control();
    command == "click" ? backend_.click() : backend_.dblClick();
  } else if (command == "mousedown" || command == "mousemove" || command == "mouseup") {
    expectCount(args, 4, (command + " B S X Y").c_str());
    std::int32_t b = parseWhole(args[0], "B");
    std::int32_t s = parseWhole(args[1], "S");
    double x = parseNumber(args[2], "X");
    double y = parseNumber(args[3], "Y");
    // B and S are read as 32-bit numbers and checked before narrowing, so 40000 is refused instead
    // of wrapping to -25536; X and Y are narrowed from double to float.
    if (b < -32768 || b > 32767 || s < -32768 || s > 32767) throw ScriptError("B and S must fit 16 bits");
    Mouse what = command == "mousedown" ? Mouse::Down : command == "mousemove" ? Mouse::Move : Mouse::Up;
    control();
    backend_.mouse(what, static_cast<std::int16_t>(b), static_cast<std::int16_t>(s), static_cast<float>(x),
                   static_cast<float>(y));
  } else if (command == "up" || command == "down") {
    expectCount(args, 0, command.c_str());
    control();
    command == "up" ? backend_.up() : backend_.down();
  }
}

// on EVENT [ARG VALUE]: the host's event handlers.
void PlayRunner::handler(const std::string& command, const Args& args) {
  if (command == "on") {
    // One argument clears every stored value of the event; three set a single by-reference
    // argument.
    if (args.size() != 1 && args.size() != 3) throw ScriptError("usage: on EVENT [ARG VALUE]");
    const std::string& event = args[0].text;
    auto known = eventArguments().find(event);
    if (args[0].literal || known == eventArguments().end()) throw ScriptError("unknown event: " + event);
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
    // X and Y go through toSingle so they keep a fraction, every other argument through toInteger;
    // a conversion Error becomes a ScriptError, which stops the script instead of printing an
    // error line.
    try {
      Variant v = parseValue(args[2]);
      value = (argument == "X" || argument == "Y") ? static_cast<double>(toSingle(v)) : toInteger(v);
    } catch (const Error& e) {
      throw ScriptError("value for " + argument + ": " + e.description());
    }
    // The value is always recorded, and passed to the backend only when an instance exists; a
    // later create replays it.
    handlers_.set(event, argument, value);
    if (created_) backend_.setHandler(event, argument, value);
  }
}

// bag, read, write, save, load: the stored properties.
void PlayRunner::storedProperties(const std::string& command, const Args& args) {
  if (command == "bag") {
    // Only a bare `clear` empties the bag; a lone quoted "clear" falls through to the usage error.
    if (args.size() == 1 && !args[0].literal && args[0].text == "clear") {
      bag_.clear();
      return;
    }
    expectCount(args, 2, "bag KEY VALUE or bag clear");
    bag_.set(args[0].text, parseValue(args[1]));
  } else if (command == "read") {
    expectCount(args, 0, "read");
    control().ReadProperties(bag_);
  } else if (command == "write") {
    expectCount(args, 0, "write");
    vekText& c = control();
    bag_.clear();
    // While WriteProperties runs, each value it stores is also printed as "write NAME value"; the
    // hook is removed on both normal and exceptional exit so it never outlives this command.
    bag_.onWrite = [this](std::string_view name, const Variant& v) {
      emit("write " + std::string(name) + " " + headless::formatVariant(v));
    };
    try {
      c.WriteProperties(bag_);
    } catch (...) {
      bag_.onWrite = nullptr;
      throw;
    }
    bag_.onWrite = nullptr;
  } else if (command == "save" || command == "load") {
    expectCount(args, 1, (command + " FILE").c_str());
    if (command == "save") {
      // The file name is the token text, whether quoted or bare.
      saveBag(bag_, args[0].text);
    } else {
      loadBag(bag_, args[0].text);
    }
  }
}

// state, layout.
void PlayRunner::inspection(const std::string& command, const Args& args) {
  if (command == "state") {
    expectCount(args, 0, "state");
    printState();
  } else if (command == "layout") {
    expectCount(args, 0, "layout");
    printLayout();
  }
}

void PlayRunner::printState() {
  const vekTextFields& f = control().fields();
  auto b = [](bool v) { return v ? "True" : "False"; };
  // Puts the box's text, caret and maximum length from the backend beside the control's own fields
  // on one line; strings are quoted, and singles and general numbers use the runtime's number
  // text.
  emit("state text=" + headless::quote(backend_.boxText()) + " caret=" + std::to_string(backend_.boxCaret()) +
       " maxlen=" + std::to_string(backend_.boxMaxLength()) + " DotPos=" + std::to_string(f.DotPos) +
       " LastText=" + headless::quote(f.LastText) + " MaxLength=" + std::to_string(f.MaxLength) +
       " DecPlaces=" + std::to_string(f.DecPlaces) + " IntDigits=" + std::to_string(f.IntDigits) +
       " Value=" + generalText(f.Value) + " Style=" + std::to_string(f.Style) +
       " Increment=" + singleText(f.Increment) + " MaxValue=" + generalText(f.MaxValue) +
       " MinValue=" + generalText(f.MinValue) + " Wrap=" + b(f.Wrap) +
       " MaxValueLen=" + std::to_string(f.MaxValueLen) + " Max=" + std::to_string(f.Max));
}

void PlayRunner::printLayout() {
  control();
  // One line per widget placement, then a last line naming the widgets from front to back.
  for (const WidgetPlacement& p : backend_.placements()) {
    emit("layout " + p.name + " " + std::to_string(p.left) + " " + std::to_string(p.top) + " " +
         std::to_string(p.width) + " " + std::to_string(p.height) + " " + (p.visible ? "True" : "False"));
  }
  std::string order = "layout order";
  for (const std::string& name : backend_.frontToBack()) order += " " + name;
  emit(order);
}

}  // namespace vektext::play
