// Form files on disk: what a save keeps (the file's mode, owner and group,
// symbolic links), what it refuses and why, failures that leave the old form
// whole, two processes saving one file at the same time, saves killed
// midway and what they leave, and names as long as the file system takes.

#include "form_disk.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <thread>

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

// ---- saves killed midway ----

// The names in `dir` that are not `keep`.
std::vector<std::string> othersThan(const fs::path& dir, const std::string& keep) {
  std::vector<std::string> names = filesIn(dir);
  names.erase(std::remove(names.begin(), names.end(), keep), names.end());
  return names;
}

// A process that saves `path` over and over until it is killed. It is
// running its first save when this returns.
pid_t startSaving(const fs::path& path, detail::Temporary how, std::size_t padding) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    const FormFile forms[2] = {formWithValue(1, padding), formWithValue(2, padding)};
    if (::write(ready[1], "r", 1) != 1) ::_exit(1);
    for (int i = 0;; i ^= 1) {
      try {
        detail::writeFormFile(path, forms[i], how);
      } catch (...) {
        ::_exit(1);
      }
    }
  }
  ::close(ready[1]);
  char c;
  if (child > 0 && ::read(ready[0], &c, 1) != 1) child = -1;
  ::close(ready[0]);
  return child;
}

void killAndReap(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: a save failed";
}

class KilledSaves : public TempDir, public ::testing::WithParamInterface<detail::Temporary> {};

// Saves killed with SIGKILL at moments spread over the save, again and
// again; then one more save. The form is whole after every kill, and the
// last save leaves nothing but the form: unnamed temporary files vanish with
// their process, named ones are removed as leftovers of dead saves.
TEST_P(KilledSaves, LeaveOnlyTheWholeForm) {
  const fs::path path = dir / "form.json";
  constexpr std::size_t kPadding = 100000;
  // How long a save takes here: the kills fall anywhere in the first three.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) detail::writeFormFile(path, formWithValue(1, kPadding), GetParam());
  const auto save =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
  std::minstd_rand delays(7);
  int roundsWithLeftovers = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t child = startSaving(path, GetParam(), kPadding);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(
        std::chrono::microseconds(delays() % static_cast<std::uint64_t>(3 * save.count() + 1)));
    killAndReap(child);
    const double v = valueIn(path);
    ASSERT_TRUE(v == 1 || v == 2) << "round " << round;
    roundsWithLeftovers += !othersThan(dir, "form.json").empty();
  }
  RecordProperty("rounds_with_leftovers", roundsWithLeftovers);
  writeFormFile(path, formWithValue(3));
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"form.json"});
  EXPECT_EQ(valueIn(path), 3);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledSaves,
                         ::testing::Values(detail::Temporary::UnnamedFirst, detail::Temporary::Named),
                         [](const auto& row) {
                           return row.param == detail::Temporary::Named ? std::string("Named")
                                                                        : std::string("UnnamedFirst");
                         });

// Kills a process saving `path` with named temporary files while its
// temporary file is there, so that it is left behind.
void leaveALeftover(const fs::path& path) {
  const fs::path folder = path.parent_path();
  const std::size_t before = othersThan(folder, path.filename().string()).size();
  for (int attempt = 0; attempt < 20; ++attempt) {
    pid_t child = startSaving(path, detail::Temporary::Named, 1 << 18);
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (othersThan(folder, path.filename().string()).size() == before &&
           std::chrono::steady_clock::now() < deadline) {
    }
    killAndReap(child);
    if (othersThan(folder, path.filename().string()).size() > before) return;
  }
  FAIL() << "no save could be caught with its temporary file";
}

// What a later save removes: temporary files of this form whose process is
// gone and whose lock nobody holds. A save still running, here or on a
// machine sharing the folder (its process number is no process here, but it
// holds its lock), and anything not made by a save of this form, stay.
TEST_F(TempDir, ALaterSaveRemovesOnlyWhatDeadSavesLeft) {
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  pid_t alive = ::fork();
  if (alive == 0) {
    char c;
    ::close(pipeEnds[1]);
    while (::read(pipeEnds[0], &c, 1) < 0) {
    }
    ::_exit(0);
  }
  ::close(pipeEnds[0]);
  const std::string deadPid = std::to_string(dead), alivePid = std::to_string(alive);

  enum Kind { File, LockedFile, Folder, Link };
  struct Candidate {
    std::string name;
    Kind kind;
    bool removed;
    const char* why;
  };
  const std::vector<Candidate> candidates = {
      {".form.json." + deadPid + "-0-abcdEFG1", File, true, "left by a dead save"},
      {".form.json." + deadPid + "-12-Zz09aB7q", File, true, "another of them"},
      {".form.json." + deadPid + "-1-abcdEFG1", LockedFile, false, "its lock held: a save elsewhere"},
      {".form.json." + alivePid + "-0-abcdEFG1", File, false, "its process is alive"},
      {".form.json." + std::to_string(::getpid()) + "-0-abcdEFG1", File, false, "this process's"},
      {".other.json." + deadPid + "-0-abcdEFG1", File, false, "another form's"},
      {".form.json." + deadPid + "-0-abcdEFG", File, false, "seven letters"},
      {".form.json." + deadPid + "-0-abcdEFG1.bak", File, false, "something after"},
      {"form.json." + deadPid + "-0-abcdEFG1", File, false, "not hidden"},
      {".form.json.0-0-abcdEFG1", File, false, "no process 0"},
      {".form.json.x" + deadPid + "-0-abcdEFG1", File, false, "not a number"},
      {".form.json." + deadPid + "-2-abcdEFG1", Folder, false, "a folder"},
      {".form.json." + deadPid + "-3-abcdEFG1", Link, false, "a symbolic link"},
  };
  writeFormFile(dir / "form.json", formWithValue(1));
  std::vector<int> held;
  for (const Candidate& c : candidates) {
    const fs::path p = dir / c.name;
    if (c.kind == Folder) {
      fs::create_directory(p);
    } else if (c.kind == Link) {
      fs::create_symlink("form.json", p);
    } else {
      std::ofstream(p) << "x";
    }
    if (c.kind == LockedFile) {
      held.push_back(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
  }

  writeFormFile(dir / "form.json", formWithValue(2));
  for (const Candidate& c : candidates)
    EXPECT_EQ(fs::symlink_status(dir / c.name).type() == fs::file_type::not_found, c.removed)
        << c.name << ": " << c.why;
  EXPECT_EQ(valueIn(dir / "form.json"), 2);

  for (int fd : held) ::close(fd);
  ::close(pipeEnds[1]);
  ::waitpid(alive, nullptr, 0);
}

// ---- names ----

// Names up to the file system's limit (255 bytes here) save and load, the
// temporary file's name cut to fit; a save killed with its temporary file
// named leaves what the next save of that name removes. One byte more is
// refused, leaving nothing.
TEST_F(TempDir, NamesAsLongAsTheFileSystemTakes) {
  std::string accented;
  for (int i = 0; i < 127; ++i) accented += "\xC3\xA9";  // é, two bytes each
  const std::vector<std::string> names = {std::string(245, 'n') + ".json", std::string(250, 'n') + ".json",
                                          accented + "x"};
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    const fs::path path = dir / name;
    for (detail::Temporary how : {detail::Temporary::UnnamedFirst, detail::Temporary::Named}) {
      detail::writeFormFile(path, formWithValue(1), how);
      EXPECT_EQ(valueIn(path), 1);
    }
    leaveALeftover(path);
    writeFormFile(path, formWithValue(2));
    EXPECT_EQ(valueIn(path), 2);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{name});
    fs::remove(path);
  }

  const fs::path tooLong = dir / std::string(256, 'n');
  try {
    writeFormFile(tooLong, formWithValue(1));
    FAIL() << "a name of 256 bytes was saved";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_NE(e.description().find("File name too long"), std::string::npos) << e.description();
  }
  EXPECT_TRUE(filesIn(dir).empty());
}

// ---- owner and group ----

// What a forked process running as another user did.
struct AsUser {
  bool switched = false;  // false: this system would not switch users
  std::string error;      // the save's refusal, or empty
};

// Saves `value` to `path` in a child running as user `uid` with primary
// group `gid` and the supplementary `groups`.
AsUser saveAs(uid_t uid, gid_t gid, std::vector<gid_t> groups, const fs::path& path, double value) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
      ::_exit(3);
    std::string error;
    try {
      writeFormFile(path, formWithValue(value));
    } catch (const Error& e) {
      error = e.description();
    }
    if (!error.empty() && ::write(pipeEnds[1], error.data(), error.size()) < 0) ::_exit(2);
    ::_exit(error.empty() ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  AsUser result;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.error.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.switched = WIFEXITED(status) && WEXITSTATUS(status) != 3;
  if (result.switched && WEXITSTATUS(status) != 0 && result.error.empty()) result.error = "the child failed";
  return result;
}

struct Owner {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Owner&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Owner& o) {
  return out << o.uid << ":" << o.gid << " " << std::oct << o.mode << std::dec;
}
Owner ownerOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

// A folder shared by a group (not set-group-ID, so that a new file would
// take its saver's group): a member saves the form another member made and
// shared with the group; the group stays, so that the first can save again.
// A saver with the privilege to (root) keeps the owner too; one outside the
// group, writing a file anyone may write, makes it its own and keeps the
// mode. The users are numbers only: no account is made.
TEST_F(TempDir, ASaveKeepsTheGroupWhereTheSaverMay) {
  constexpr uid_t kFirst = 61001, kSecond = 61002, kOutsider = 61003;  // each with a group of its number
  constexpr gid_t kShared = 61010;
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chown(shared.c_str(), 0, kShared), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
  const fs::path path = shared / "form.json";

  AsUser first = saveAs(kFirst, kFirst, {kFirst, kShared}, path, 1);
  if (!first.switched)
    GTEST_SKIP() << "cannot switch to another user here (not root, or the ids are not mapped)";
  ASSERT_EQ(first.error, "");
  ASSERT_EQ(::chown(path.c_str(), kFirst, kShared), 0);  // the first user shares it with the group
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);

  EXPECT_EQ(saveAs(kSecond, kSecond, {kSecond, kShared}, path, 2).error, "");
  EXPECT_EQ(ownerOf(path), (Owner{kSecond, kShared, 0660})) << "a member keeps the group";
  writeFormFile(path, formWithValue(3));
  EXPECT_EQ(ownerOf(path), (Owner{kSecond, kShared, 0660})) << "root keeps the owner too";
  EXPECT_EQ(saveAs(kFirst, kFirst, {kFirst, kShared}, path, 4).error, "") << "the first user saves again";
  EXPECT_EQ(ownerOf(path), (Owner{kFirst, kShared, 0660}));
  EXPECT_EQ(valueIn(path), 4);

  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  EXPECT_EQ(saveAs(kOutsider, kOutsider, {kOutsider}, path, 5).error, "");
  EXPECT_EQ(ownerOf(path), (Owner{kOutsider, kOutsider, 0666}))
      << "outside the group: the saver's, same mode";
  EXPECT_EQ(valueIn(path), 5);
  EXPECT_EQ(filesIn(shared), std::vector<std::string>{"form.json"});
}

}  // namespace
}  // namespace vektext::formfile
