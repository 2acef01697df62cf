// The play script runner under libFuzzer: the input runs as a `vektext play`
// script on the headless backend, in-process, its trace thrown away.
//
// File commands stay in a scratch folder: a script that saves or loads runs
// with a fresh temporary folder as its working folder (and goes back after),
// a script whose `save` or `load` names anything but a plain file name is
// skipped, and files a script saved are removed after it. The check
// tokenizes each line as the runner does, so escapes in string literals
// cannot smuggle a path past it. A crash inside such a script leaves its
// artifact in the scratch folder unless -artifact_prefix names a folder
// (scripts/fuzz.sh does).
//
// A finding is a crash, a sanitizer report, or an exception the runner lets
// out (it turns errors of the control into trace lines and stops at a line it
// cannot understand).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "vektext/play/about_commands.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"
#include "vektext/play/script_lexer.h"

namespace {

namespace fs = std::filesystem;
using namespace vektext::play;

// Swallows the trace.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct FileCommands {
  bool any = false;    // some line saves or loads
  bool safe = true;    // every save and load names a plain file in the scratch folder
  bool saves = false;  // some line saves a file
};

bool plainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The save and load lines of the script, read as the runner reads them: line
// by line, up to the first line it cannot tokenize (where it stops).
FileCommands fileCommands(std::string_view script) {
  FileCommands found;
  std::istringstream in{std::string(script)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<Token> tokens;
    try {
      tokens = tokenize(line);
    } catch (const ScriptError&) {
      break;
    }
    if (tokens.empty() || tokens.front().literal) break;
    const std::string& command = tokens.front().text;
    if (command != "save" && command != "load") continue;
    found.any = true;
    found.saves = found.saves || command == "save";
    for (std::size_t i = 1; i < tokens.size(); ++i) found.safe = found.safe && plainFileName(tokens[i].text);
  }
  return found;
}

fs::path scratch;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "vektext-fuzz-play-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("vektext fuzz_play: mkdtemp");
    std::abort();
  }
  scratch = pattern;
  // The folder goes when the fuzzer ends normally.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const FileCommands files = fileCommands(script);
  if (!files.safe) return 0;

  fs::path home;
  if (files.any) {
    home = fs::current_path();
    fs::current_path(scratch);
  }
  NullBuffer nothing;
  std::ostream out(&nothing), err(&nothing);
  {
    HeadlessBackend backend;
    PlayRunner runner(backend, out);
    vektext::play::attachAboutCommands(runner, backend);
    std::istringstream in{std::string(script)};
    runner.run(in, err);
  }
  if (files.saves) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratch, ignored)) fs::remove_all(entry.path(), ignored);
  }
  if (files.any) fs::current_path(home);
  return 0;
}
