// The command line's about, seed and gradient commands, run in-process.

#include "vektext/play/about_commands.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "gradient_command.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"

namespace vektext::cli {
namespace {

// Runs a script through a play runner on a headless backend with the about commands attached. It
// fails the test if run returns nonzero, showing the error text, and returns what the script
// printed.
std::string play(const std::string& script) {
  play::HeadlessBackend backend;
  std::ostringstream out, err;
  play::PlayRunner runner(backend, out);
  play::attachAboutCommands(runner, backend);
  std::istringstream in(script);
  EXPECT_EQ(runner.run(in, err), 0) << err.str();
  return out.str();
}

TEST(AboutCommand, SeedHoldsAcrossCreate) {
  // rfind with position 0 only matches at the start, so the output must begin with the about line.
  const std::string once = play("seed 7\ncreate\nabout\n");
  EXPECT_EQ(once.rfind("about angle=", 0), 0u) << once;
  EXPECT_NE(once.find("\nbeep\n"), std::string::npos);
  // The seed was given before a new host replaced the old one.
  EXPECT_EQ(play("create\nseed 7\ncreate\nabout\n"), once);
  // A different seed must change the output, so the match above cannot come from output that never
  // varies.
  EXPECT_NE(play("seed 8\ncreate\nabout\n"), once);
}

struct CommandRun {
  int status;
  std::string out, err;
};

// Calls gradientCommand in-process with std::cout and std::cerr redirected into strings. argv
// holds only the given arguments, with no program name in front.
CommandRun gradient(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  const int status = gradientCommand(static_cast<int>(argv.size()), argv.data());
  // The old buffers go back before out and err are destroyed, so later writes to the standard
  // streams do not reach freed buffers.
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

// Each row gives the arguments and the exact standard output. The command exits with 0 even when
// nothing is drawn.
TEST(GradientCommand, PrintsLinesAndTheResult) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      {{"3", "2", "--angle", "0", "--lines"},
       "line 0 4 0 -2 191 0 0\nline 1 4 1 -2 127 0 0\nline 2 4 2 -2 64 0 0\nline 3 4 3 -2 0 0 0\n"
       "draw True count=8\n"},
      {{"3", "2", "--angle", "270", "--lines", "--color1", "0xFF00", "--color2", "0"},
       "line -2 0 4 0 0 170 0\nline -2 1 4 1 0 85 0\nline -2 2 4 2 0 0 0\ndraw True count=6\n"},
      {{"1", "5"}, "draw False count=0\n"},
      {{"0", "0", "--color1", "0x8000000F"}, "draw False count=0\n"},
      {{"100", "50", "--angle", "-280"}, "draw True count=150\n"},  // 80 degrees
      {{"65536", "1"}, "draw False count=0\n"},                     // at the side limit, nothing drawn
  };
  // A failing status check streams the width argument, so the row can be found.
  for (const auto& r : rows) {
    const CommandRun run = gradient(r.args);
    EXPECT_EQ(run.status, 0) << r.args[0];
    EXPECT_EQ(run.out, r.out);
  }
}

// A bad option value is named, with the option, and nothing is drawn.
TEST(GradientCommand, RefusesMalformedArguments) {
  // Each malformed call must exit with 2 and print, on standard error, the named problem after the
  // vektext gradient: prefix, followed by the usage text. Nothing may be written to standard
  // output.
  const struct {
    std::vector<std::string> args;
    std::string named;  // in the message
  } rows[] = {
      {{}, "W and H are required"},
      {{"3"}, "W and H are required"},
      {{"3", "x"}, "H is not a whole number from 0 up: x"},
      {{"-3", "2"}, "W is not a whole number from 0 up: -3"},
      {{"+3", "2"}, "W is not a whole number from 0 up: +3"},
      {{"3", "2", "--angle"}, "--angle needs a value"},
      {{"3", "2", "--angle", "inf"}, "--angle \"inf\": not a number"},
      {{"3", "2", "--angle", "nan"}, "--angle \"nan\": not a number"},
      {{"3", "2", "--color1", "0x1FFFFFFFF"}, "--color1 \"0x1FFFFFFFF\": not a colour value"},
      {{"3", "2", "--color1", "red"}, "--color1 \"red\": not a colour value"},
      {{"4", "4", "--color1", "0x80000100"}, "--color1 \"0x80000100\": no system colour has that number"},
      {{"4", "4", "--color2", "-5"}, "--color2 \"-5\": no system colour has that number"},
      {{"3", "2", "--png", ""}, "--png \"\": not a file name"},
      {{"3", "2", "--bogus"}, "unknown option: --bogus"},
      {{"3", "2", "extra"}, "unknown option: extra"},
  };
  for (const auto& r : rows) {
    const CommandRun run = gradient(r.args);
    // PrintToString names the row because the first row has no arguments, so r.args[0] could not
    // be read.
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(r.args);
    EXPECT_NE(run.err.find("vektext gradient: " + r.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: vektext gradient"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

// Arguments that parse but fail when run exit with 1, and the runtime error number and message
// appear on standard error.
TEST(GradientCommand, ErrorsOfTheRunAreReported) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"3", "2", "--angle", "1e400"},
       "--angle \"1e400\": error 6 Overflow"},  // the setter refuses an infinite angle
      {{"100000", "100000"}, "error 7 Out of memory: a picture of 100000 x 100000 pixels"},
      {{"268435456", "1"},
       "error 7 Out of memory: a picture of 268435456 x 1 pixels; at most 65536 on a side"},
      {{"3", "2", "--png", "/nonexistent-dir/g.png"}, "--png \"/nonexistent-dir/g.png\": error 75"},
  };
  for (const auto& r : rows) {
    const CommandRun run = gradient(r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vektext::cli
