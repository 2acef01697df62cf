// Form files on disk: what a save keeps (the file's mode, symbolic links),
// what it refuses and why, failures that leave the old form whole, and two
// processes saving one file at the same time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "formfile/temp_dir.h"
#include "vektext/formfile/form_file.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

namespace fs = std::filesystem;

FormFile formWithValue(double value, std::size_t padding = 0) {
  FormFile form;
  StoredControl& c = form.add("vekText1");
  c.set("Value", value);
  if (padding) c.set("Tag", std::string(padding, 'x'));
  return form;
}

double valueIn(const fs::path& path) {
  return readFormFile(path).controls.at(0).readProperty("Value", Empty{}).asDouble();
}

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST_F(TempDir, SaveKeepsTheModeOfTheFileItReplaces) {
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    fs::path path = dir / "form.json";
    writeFormFile(path, formWithValue(1));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    writeFormFile(path, formWithValue(2));
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(valueIn(path), 2);
  }
  // A new file gets the usual mode for new files.
  mode_t previous = ::umask(022);
  writeFormFile(dir / "new.json", formWithValue(1));
  ::umask(previous);
  EXPECT_EQ(modeOf(dir / "new.json"), 0644u);
}

// A save through a symbolic link writes the file the link names; the link
// stays a link.
struct LinkCase {
  const char* why;
  std::function<fs::path(const fs::path& dir)> make;  // gives the name to save under
  const char* target;                                 // the file that must get the form
};

class SymbolicLinks : public TempDir, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SymbolicLinks, AreWrittenThrough) {
  const LinkCase& c = GetParam();
  fs::create_directories(dir / "real");
  writeFormFile(dir / "real" / "form.json", formWithValue(1));
  fs::path name = c.make(dir);
  writeFormFile(name, formWithValue(2));
  EXPECT_TRUE(fs::is_symlink(name)) << c.why;
  EXPECT_EQ(valueIn(dir / c.target), 2) << c.why;
  EXPECT_EQ(valueIn(name), 2) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SymbolicLinks,
                         ::testing::Values(LinkCase{"absolute",
                                                    [](const fs::path& d) {
                                                      fs::create_symlink(d / "real" / "form.json",
                                                                         d / "link.json");
                                                      return d / "link.json";
                                                    },
                                                    "real/form.json"},
                                           LinkCase{"relative to the link's folder",
                                                    [](const fs::path& d) {
                                                      fs::create_symlink("real/form.json", d / "link.json");
                                                      return d / "link.json";
                                                    },
                                                    "real/form.json"},
                                           LinkCase{"a link to a link",
                                                    [](const fs::path& d) {
                                                      fs::create_symlink("real/form.json", d / "first.json");
                                                      fs::create_symlink("first.json", d / "second.json");
                                                      return d / "second.json";
                                                    },
                                                    "real/form.json"},
                                           LinkCase{"to a file not there yet",
                                                    [](const fs::path& d) {
                                                      fs::create_symlink("real/new.json", d / "link.json");
                                                      return d / "link.json";
                                                    },
                                                    "real/new.json"}),
                         [](const auto& row) { return "case" + std::to_string(row.index); });

// A rename-based save replaces the name it was given: the file's other hard
// links keep the previous form.
TEST_F(TempDir, HardLinksKeepThePreviousForm) {
  writeFormFile(dir / "form.json", formWithValue(1));
  fs::create_hard_link(dir / "form.json", dir / "other.json");
  writeFormFile(dir / "form.json", formWithValue(2));
  EXPECT_EQ(valueIn(dir / "form.json"), 2);
  EXPECT_EQ(valueIn(dir / "other.json"), 1);
}

// Names that cannot be saved to or read from, with the reason given.
struct BadPath {
  const char* why;
  bool save;  // else read
  std::function<fs::path(const fs::path& dir)> make;
  std::int32_t error;
  const char* mentions;
};

class BadPaths : public TempDir, public ::testing::WithParamInterface<BadPath> {};

TEST_P(BadPaths, AreRefusedWithTheReason) {
  const BadPath& b = GetParam();
  fs::path path = b.make(dir);
  const std::vector<std::string> before = filesIn(dir);
  try {
    if (b.save) {
      writeFormFile(path, formWithValue(1));
    } else {
      readFormFile(path);
    }
    FAIL() << b.why;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), b.error) << b.why << ": " << e.description();
    std::string shown = path.empty() ? "\"\"" : path.string();
    EXPECT_NE(e.description().find(": " + shown + ": "), std::string::npos)
        << b.why << ": " << e.description();
    EXPECT_NE(e.description().find(b.mentions), std::string::npos) << b.why << ": " << e.description();
  }
  EXPECT_EQ(filesIn(dir), before) << b.why;
}

fs::path fifoIn(const fs::path& d) {
  EXPECT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
  return d / "pipe";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadPaths,
    ::testing::Values(
        BadPath{"save to no name", true, [](const fs::path&) { return fs::path(); }, 75,
                "no file name given"},
        BadPath{"save to a folder", true, [](const fs::path& d) { return d; }, 75, "is a folder"},
        BadPath{"save to a name ending in a slash", true, [](const fs::path& d) { return d / "sub/"; }, 75,
                "names a folder"},
        BadPath{"save into a missing folder", true,
                [](const fs::path& d) { return d / "missing" / "form.json"; }, 75,
                "cannot create a temporary file in"},
        BadPath{"save below a file", true,
                [](const fs::path& d) {
                  std::ofstream(d / "plain") << "x";
                  return d / "plain" / "form.json";
                },
                75, "Not a directory"},
        BadPath{"save to a named pipe", true, fifoIn, 75, "not a regular file"},
        BadPath{"save through a link to a folder", true,
                [](const fs::path& d) {
                  fs::create_directory_symlink(d, d / "link");
                  return d / "link";
                },
                75, "is a folder"},
        BadPath{"save through a loop of links", true,
                [](const fs::path& d) {
                  fs::create_symlink("b", d / "a");
                  fs::create_symlink("a", d / "b");
                  return d / "a";
                },
                75, "Too many levels of symbolic links"},
        BadPath{"read no name", false, [](const fs::path&) { return fs::path(); }, 75, "no file name given"},
        BadPath{"read a folder", false, [](const fs::path& d) { return d; }, 75, "is a folder"},
        BadPath{"read a named pipe", false, fifoIn, 75, "not a regular file"},
        BadPath{"read a missing file", false, [](const fs::path& d) { return d / "missing.json"; }, 53,
                "No such file or directory"}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

// A save that fails, at whatever step, leaves the previous form whole and no
// temporary file behind, and says why.
struct Fault {
  const char* why;
  FormFile form;
  bool limitFileSize;  // the system refuses to write more than a few bytes
  std::int32_t error;
  const char* mentions;
};

class FailedSaves : public TempDir, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedSaves, LeaveTheOldFile) {
  const Fault& f = GetParam();
  fs::path path = dir / "form.json";
  writeFormFile(path, formWithValue(1));
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  if (f.limitFileSize) {
    rlimit small = previous;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  std::string description;
  std::int32_t number = 0;
  try {
    writeFormFile(path, f.form);
  } catch (const Error& e) {
    number = e.number();
    description = e.description();
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(number, f.error) << description;
  EXPECT_NE(description.find(f.mentions), std::string::npos) << description;
  EXPECT_EQ(valueIn(path), 1);
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"form.json"});
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedSaves,
                         ::testing::Values(Fault{"a value a file cannot hold",
                                                 formWithValue(std::numeric_limits<double>::infinity()),
                                                 false, 380,
                                                 "key \"Value\": a form file holds finite numbers only"},
                                           Fault{"the disk refuses the bytes", formWithValue(2, 4096), true,
                                                 75, "cannot write the temporary file"}),
                         [](const auto& row) { return "case" + std::to_string(row.index); });

// Two processes save one file 100 times each while this one reads it: every
// save reports success, every read finds one whole form, and no temporary
// file is left.
TEST_F(TempDir, ConcurrentSavesEachLandWhole) {
  const fs::path path = dir / "form.json";
  const FormFile forms[2] = {formWithValue(1, 20000), formWithValue(2, 30000)};
  writeFormFile(path, forms[0]);
  constexpr int kRounds = 100;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      int failures = 0;
      for (int round = 0; round < kRounds; ++round) {
        try {
          writeFormFile(path, forms[w]);
        } catch (...) {
          ++failures;
        }
      }
      ::_exit(failures);
    }
  }
  int running = 2, reads = 0, badReads = 0;
  int status[2] = {0, 0};
  bool done[2] = {false, false};
  while (running > 0) {
    try {
      double v = valueIn(path);
      badReads += (v != 1 && v != 2);
    } catch (const Error&) {
      ++badReads;
    }
    ++reads;
    for (int w = 0; w < 2; ++w) {
      if (!done[w] && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w]) {
        done[w] = true;
        --running;
      }
    }
  }
  for (int w = 0; w < 2; ++w) {
    ASSERT_TRUE(WIFEXITED(status[w]));
    EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "failed saves of writer " << w;
  }
  EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
  double last = valueIn(path);
  EXPECT_TRUE(last == 1 || last == 2);
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"form.json"});
}

}  // namespace
}  // namespace vektext::formfile
