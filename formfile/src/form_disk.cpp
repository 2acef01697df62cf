// Form files on disk.
//
// Reading takes a regular file of at most 16 MiB whole, then parses it.
//
// Saving never leaves a half-written form, never mixes two saves, and leaves
// as little as the file system allows when it is killed:
//   1. the text is made first (a value that cannot be stored fails here,
//      before the disk is touched);
//   2. a symbolic link is followed to the file it names, so that the link
//      stays a link and its target gets the form;
//   3. the form goes into a new temporary file in the target's folder, which
//      takes the owner, group and mode of the file it replaces as far as the
//      saver may give them (see keepOwnerAndGroup), and is flushed to disk.
//      Where the file system allows, this file has no name (O_TMPFILE): a
//      save killed until now leaves nothing;
//   4. the file gets a temporary name (linkat) and is renamed over the
//      target, and the folder is flushed. Only a save killed between these
//      two calls leaves a file behind;
//   5. temporary files of this target left by saves that died are removed.
// A file system without unnamed files (NFS, FAT) gets a named temporary file
// at step 3, and a save killed from then until the rename leaves it behind
// for step 5 of a later save.
//
// Temporary names: "." + the target's name + "." + PID-COUNT-RANDOM, for
// example ".form.json.4711-0-x3Gq9aZk" (the process, a count within it and
// eight random letters or digits). The target's name is cut so that the
// whole stays within the folder's limit for a name (NAME_MAX, usually 255
// bytes); the cut depends on the name alone, so every save of the same file
// looks for the same names. Such a file is removed only when its process no
// longer exists and nobody holds its lock: a save holds a lock (flock) on its
// temporary file until the rename, so that a save from another machine or
// process namespace sharing the folder, whose process number means nothing
// here, is not taken for dead while it runs.
//
// Two processes saving the same file each write their own temporary file, so
// each save either lands whole or reports why it did not. A file with several
// hard links is replaced under this one name: the other names keep the
// previous form.
//
// Every failure names the file and gives the system's reason.

#include "form_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "form_text.h"
#include "vektext/formfile/form_file.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) {
  return std::generic_category().message(error);
}

// The file name as messages show it.
std::string shown(const fs::path& path) {
  return path.empty() ? std::string("\"\"") : path.string();
}

[[noreturn]] void fail(ErrorNumber n, const fs::path& path, const std::string& detail) {
  throw Error(n, formMessage(n, shown(path), {}, detail));
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes the one held, if any, and holds `fd`.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a save writes: `path` itself, or the file its chain of symbolic
// links ends at (which need not exist yet).
fs::path followLinks(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return target;  // a new file
      fail(ErrorNumber::FileAccess, path, reason(errno));
    }
    if (!S_ISLNK(st.st_mode)) return target;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0)
      fail(ErrorNumber::FileAccess, path,
           "cannot read the symbolic link " + target.string() + ": " + reason(errno));
    if (static_cast<std::size_t>(n) >= link.size()) {
      --hops;  // the link changed size meanwhile: read it again
      continue;
    }
    link.resize(static_cast<std::size_t>(n));
    fs::path next(link);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  fail(ErrorNumber::FileAccess, path, reason(ELOOP));
}

// ---- temporary names ----

constexpr std::size_t kCountedDigits = 10;  // a process number or a count: at most 10 digits
constexpr std::size_t kRandomLetters = 8;
// ".NAME." + PID-COUNT-RANDOM at its longest: what a name leaves for NAME.
constexpr std::size_t kNameOverhead = 2 + 2 * kCountedDigits + 2 + kRandomLetters;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The temporary names of one target in one folder (see the top of the file).
class TemporaryNames {
 public:
  TemporaryNames(std::string_view target, long nameMax) {
    const auto limit = static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX);
    std::size_t keep = std::min(target.size(), limit > kNameOverhead ? limit - kNameOverhead : 0);
    // Cut between characters, for a name in UTF-8.
    while (keep > 0 && keep < target.size() && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80)
      --keep;
    // (Built by appending: g++ 12 at -O3 warns falsely about "." + a temporary string.)
    prefix_.assign(1, '.').append(target.substr(0, keep)).append(1, '.');
  }

  // A name no other save uses.
  std::string next() const {
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937_64 random{
        std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::string name = prefix_;
    name.append(std::to_string(::getpid())).append(1, '-').append(std::to_string(counter++)).append(1, '-');
    for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
  }

  // The process that made `name` when it is one of these names, else 0.
  pid_t maker(std::string_view name) const {
    if (name.substr(0, prefix_.size()) != prefix_) return 0;
    name.remove_prefix(prefix_.size());
    auto number = [&name](std::uint64_t& value) {
      std::size_t digits = 0;
      value = 0;
      while (digits < name.size() && digits <= kCountedDigits && name[digits] >= '0' && name[digits] <= '9')
        value = value * 10 + static_cast<std::uint64_t>(name[digits++] - '0');
      if (digits == 0 || digits > kCountedDigits || digits == name.size() || name[digits] != '-')
        return false;
      name.remove_prefix(digits + 1);
      return true;
    };
    std::uint64_t pid = 0, count = 0;
    if (!number(pid) || !number(count) || pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX)) return 0;
    if (name.size() != kRandomLetters || name.find_first_not_of(kLetters) != std::string_view::npos) return 0;
    return static_cast<pid_t>(pid);
  }

 private:
  std::string prefix_;  // ".NAME."
};

// Takes the lock that marks a temporary file as in use by a live save. Nobody
// else can hold it on a file this new, so it is never waited for; a file
// system without locks (ENOLCK) leaves only the process number to go by.
void markInUse(int fd) {
  ::flock(fd, LOCK_EX | LOCK_NB);
}

// Removes the temporary files of this target that saves left when they died:
// their process is gone and nobody holds their lock. Nothing here fails a
// save; what cannot be removed now is left for the next one.
void removeLeftovers(int dir, const TemporaryNames& names) {
  std::vector<std::string> dead;
  {
    int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* d = ::fdopendir(listing);
    if (!d) {
      ::close(listing);
      return;
    }
    while (const dirent* e = ::readdir(d)) {
      const pid_t pid = names.maker(e->d_name);
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) dead.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  for (const std::string& name : dead) {
    Descriptor file(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.get() >= 0) {
      if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK) continue;  // a save still runs
    } else if (errno != EACCES || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
               !S_ISREG(st.st_mode)) {
      continue;  // gone meanwhile, or not a file; another user's file goes by its process alone
    }
    ::unlinkat(dir, name.c_str(), 0);
  }
}

// ---- the temporary file's content ----

// Gives the temporary file the owner and the group of the file it replaces,
// as far as the saver may: the owner only with the privilege to give files
// away (root, CAP_CHOWN); the group when the saver is a member of it (or has
// that privilege). What cannot be given stays the saver's, and the save goes
// on: the file then has the saver as its owner, or the saver's group.
void keepOwnerAndGroup(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;  // privileged: both
  if (now.st_gid == old.st_gid) return;
  // The group alone: refused (EPERM) when the saver is not a member.
  if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return;
}

// Writes the form, gives the replaced file's owner, group and mode (the mode
// last: a change of owner clears the set-user-ID and set-group-ID bits) and
// flushes to disk. nullptr, or the step that failed with errno set.
const char* fill(int fd, std::string_view text, const struct stat* replaced) {
  if (!writeAll(fd, text)) return "cannot write the temporary file";
  if (replaced) {
    keepOwnerAndGroup(fd, *replaced);
    if (::fchmod(fd, replaced->st_mode & 07777) != 0)
      return "cannot give the file's mode to the temporary file";
  }
  if (::fsync(fd) != 0) return "cannot flush to disk the temporary file";
  return nullptr;
}

// Gives an unnamed file a temporary name: through /proc/self/fd, which any
// user may link from, or else by the descriptor itself (AT_EMPTY_PATH, which
// needs a privilege). Empty when neither works.
std::string nameUnnamed(int dir, int fd, const TemporaryNames& names) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = names.next();
    if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    if (errno == EEXIST) continue;
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

FormFile readFormFile(const fs::path& path) {
  if (path.empty()) fail(ErrorNumber::FileAccess, path, "no file name given");
  // Not blocking: a named pipe is refused below rather than waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    int error = errno;
    fail(error == ENOENT ? ErrorNumber::FileNotFound : ErrorNumber::FileAccess, path, reason(error));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail(ErrorNumber::FileAccess, path, reason(errno));
  if (S_ISDIR(st.st_mode)) fail(ErrorNumber::FileAccess, path, "is a folder, not a form file");
  if (!S_ISREG(st.st_mode)) fail(ErrorNumber::FileAccess, path, "not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes)
    fail(ErrorNumber::InvalidFileFormat, path,
         "larger than 16 MiB (" + std::to_string(st.st_size) + " bytes)");

  std::string content(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  // One byte more than the limit, in case the file grew since fstat.
  while (got <= kMaxFileBytes) {
    if (got == content.size())
      content.resize(std::min<std::size_t>(content.size() * 2 + 4096, kMaxFileBytes + 1));
    ssize_t n = ::read(fd.get(), content.data() + got, content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrorNumber::FileAccess, path, "read error: " + reason(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  content.resize(got);
  return fromJson(content, path.string());
}

namespace detail {

void writeFormFile(const fs::path& path, const FormFile& form, Temporary how) {
  const std::string text = formText(form, shown(path));
  if (path.empty()) fail(ErrorNumber::FileAccess, path, "no file name given");
  if (!path.has_filename()) fail(ErrorNumber::FileAccess, path, "names a folder, not a file");

  const fs::path target = followLinks(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string targetName = target.filename().string();
  struct stat old {};
  bool replacing = false;
  if (::stat(target.c_str(), &old) == 0) {
    replacing = true;
    if (S_ISDIR(old.st_mode)) fail(ErrorNumber::FileAccess, path, "is a folder, not a file");
    if (!S_ISREG(old.st_mode))
      fail(ErrorNumber::FileAccess, path, "not a regular file: a save replaces only files");
    // A file the user may not write is not replaced behind their back.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      fail(ErrorNumber::FileAccess, path, reason(errno));
  } else if (errno != ENOENT) {
    fail(ErrorNumber::FileAccess, path, reason(errno));
  }

  // Everything below works from the folder's descriptor, so that a rename
  // of the folder meanwhile cannot split the save over two places.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0)
    fail(ErrorNumber::FileAccess, path,
         "cannot create a temporary file in " + folder.string() + ": " + reason(errno));
  const TemporaryNames names(targetName, ::fpathconf(dir.get(), _PC_NAME_MAX));
  const struct stat* replaced = replacing ? &old : nullptr;
  // Readable only by the saver until it has the replaced file's mode.
  const mode_t mode = replacing ? 0600 : 0666;

  Descriptor temp;
  std::string tempName;  // once the temporary file has one
  // A failed step removes the temporary file and says which step failed why.
  auto failStep = [&](const char* what, int error) {
    if (!tempName.empty()) ::unlinkat(dir.get(), tempName.c_str(), 0);
    const std::string which = tempName.empty() ? "in " + folder.string() : (folder / tempName).string();
    fail(ErrorNumber::FileAccess, path, std::string(what) + " " + which + ": " + reason(error));
  };

  if (how == Temporary::UnnamedFirst) {
    temp.reset(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (temp.get() >= 0) {
      markInUse(temp.get());
      if (const char* step = fill(temp.get(), text, replaced)) failStep(step, errno);
      tempName = nameUnnamed(dir.get(), temp.get(), names);
      if (tempName.empty()) temp.reset();  // it could not be named: the named way, from the start
    }
  }
  if (tempName.empty()) {
    // Created new (never an existing file).
    for (int attempt = 0; temp.get() < 0; ++attempt) {
      tempName = names.next();
      temp.reset(::openat(dir.get(), tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (temp.get() < 0 && (errno != EEXIST || attempt == 100))
        fail(ErrorNumber::FileAccess, path,
             "cannot create a temporary file in " + folder.string() + ": " + reason(errno));
    }
    markInUse(temp.get());
    if (const char* step = fill(temp.get(), text, replaced)) failStep(step, errno);
  }

  // The lock is held until the temporary name is gone. (fsync has reported
  // any write error; closing has nothing left to report.)
  if (::renameat(dir.get(), tempName.c_str(), dir.get(), targetName.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(dir.get(), tempName.c_str(), 0);
    fail(ErrorNumber::FileAccess, path,
         "cannot rename the temporary file " + (folder / tempName).string() + " to " + target.string() +
             ": " + reason(error));
  }
  temp.reset();
  removeLeftovers(dir.get(), names);

  // The rename itself reaches the disk with the folder. Some file systems
  // cannot flush a folder; that is no failure of the save.
  if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
    fail(ErrorNumber::FileAccess, path,
         "the form was written, but the folder " + folder.string() +
             " could not be flushed to disk: " + reason(errno));
}

}  // namespace detail

void writeFormFile(const fs::path& path, const FormFile& form) {
  detail::writeFormFile(path, form, detail::Temporary::UnnamedFirst);
}

}  // namespace vektext::formfile
