#pragma once
// `vektext play`: runs a script line by line against one control and prints
// what its host observes. See docs/play.md for the format.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/headless/host_handlers.h"
#include "vektext/play/play_backend.h"
#include "vektext/play/script_lexer.h"

namespace vektext::play {

class PlayRunner {
 public:
  PlayRunner(PlayBackend& backend, std::ostream& out);

  // Runs the whole script. 0 when every line was understood; 2 after the
  // first line that was not, with "vektext: line N: MESSAGE" on err.
  int run(std::istream& script, std::ostream& err);
  // Runs the script in `file`, or standard input when it is "-". A file
  // that cannot be opened gives "PROGRAM: cannot open FILE" and status 2.
  int runFile(const std::string& file, const std::string& program);

  // Runs one line; throws ScriptError when it cannot be understood.
  void runLine(const std::string& line);

  // The about dialog: `about` shows it, `seed` seeds its generator. Unset
  // until a backend provides them.
  std::function<void()> showAbout;
  std::function<void(std::int32_t)> seedRandom;

 private:
  using Args = std::vector<Token>;
  struct Command;
  static const std::vector<Command>& commands();
  void execute(const std::string& command, const Args& args);
  // The commands, one member function each (see commands() for which).
  void createControl(const std::string& command, const Args& args);
  void sizeContainer(const std::string& command, const Args& args);
  void notifyContainer(const std::string& command, const Args& args);
  static const vekText::PropertyInfo& propertyNamed(const Token& name);
  void setProperty(const std::string& command, const Args& args);
  void getProperty(const std::string& command, const Args& args);
  void about(const std::string& command, const Args& args);
  void seed(const std::string& command, const Args& args);
  void typeText(const std::string& command, const Args& args);
  void pressKey(const std::string& command, const Args& args);
  void putCaret(const std::string& command, const Args& args);
  void selectText(const std::string& command, const Args& args);
  void pasteText(const std::string& command, const Args& args);
  void clickBox(const std::string& command, const Args& args);
  void mouse(const std::string& command, const Args& args);
  void clickUpDown(const std::string& command, const Args& args);
  void handler(const std::string& command, const Args& args);
  void bag(const std::string& command, const Args& args);
  void readBag(const std::string& command, const Args& args);
  void writeBag(const std::string& command, const Args& args);
  void saveOrLoad(const std::string& command, const Args& args);
  void state(const std::string& command, const Args& args);
  void layout(const std::string& command, const Args& args);
  vekText& control();
  void emit(const std::string& line);
  void printState();
  void printLayout();

  PlayBackend& backend_;
  std::ostream& out_;
  bool created_ = false;
  headless::MemoryPropertyBag bag_;
  headless::HostHandlers handlers_;  // kept here too: they outlive each instance
};

}  // namespace vektext::play
