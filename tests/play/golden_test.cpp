// Golden play scripts: every tests/play/scripts/NAME.play is run on the
// headless backend and its trace compared with NAME.expected. A script that
// stops with a line error ends its expected trace with "# exit 2: MESSAGE".
// VEKTEXT_UPDATE_GOLDEN=1 rewrites the expected files (review them!).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vektext/play/about_commands.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"

namespace vektext::play {
namespace {

namespace fs = std::filesystem;

fs::path scriptDir() {
  return fs::path(VEKTEXT_TEST_DATA) / "play" / "scripts";
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a script in a scratch directory (for save and load) and gives its trace.
std::string runScript(const fs::path& script) {
  fs::path scratch = fs::temp_directory_path() / ("vektext-golden-" + script.stem().string());
  fs::create_directories(scratch);
  fs::path previous = fs::current_path();
  fs::current_path(scratch);
  std::ostringstream out, err;
  int status = 0;
  {
    HeadlessBackend backend;
    PlayRunner runner(backend, out);
    play::attachAboutCommands(runner, backend);
    std::istringstream in(readAll(script));
    status = runner.run(in, err);
  }
  fs::current_path(previous);
  fs::remove_all(scratch);
  std::string trace = out.str();
  if (status != 0) trace += "# exit " + std::to_string(status) + ": " + err.str();
  return trace;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TraceMatches) {
  fs::path script = scriptDir() / (GetParam() + ".play");
  fs::path expected = scriptDir() / (GetParam() + ".expected");
  std::string trace = runScript(script);
  if (const char* update = std::getenv("VEKTEXT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(expected, std::ios::binary) << trace;
    return;
  }
  ASSERT_TRUE(fs::exists(expected)) << "missing " << expected;
  EXPECT_EQ(trace, readAll(expected)) << "script " << script;
}

std::vector<std::string> scripts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scriptDir()))
    if (entry.path().extension() == ".play") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(scripts()),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace vektext::play
