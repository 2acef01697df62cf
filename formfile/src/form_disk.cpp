// Form files on disk.
//
// Reading takes a regular file of at most 16 MiB whole, then parses it.
//
// Saving never leaves a half-written form and never mixes two saves:
//   1. the text is made first (a value that cannot be stored fails here,
//      before the disk is touched);
//   2. a symbolic link is followed to the file it names, so that the link
//      stays a link and its target gets the form;
//   3. the form goes into a new temporary file of a unique name in the
//      target's folder, with the mode of the file it replaces, and is flushed
//      to disk;
//   4. the temporary file is renamed over the target, and the folder flushed.
// Two processes saving the same file each write their own temporary file, so
// each save either lands whole or reports why it did not. A file with several
// hard links is replaced under this one name: the other names keep the
// previous form.
//
// Every failure names the file and gives the system's reason.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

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
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and gives close's result (0, or -1 with errno).
  int close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd);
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

// A name no other save uses: the target's name, hidden, with a random tail.
std::string uniqueTail() {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937_64 random{
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32 ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // (Built by appending: g++ 12 at -O3 warns falsely about "." + a temporary string.)
  std::string tail(1, '.');
  tail.append(std::to_string(::getpid())).append(1, '-').append(std::to_string(counter++)).append(1, '-');
  for (int i = 0; i < 8; ++i) tail += kDigits[random() % (sizeof kDigits - 1)];
  return tail;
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

void writeFormFile(const fs::path& path, const FormFile& form) {
  const std::string text = formText(form, shown(path));
  if (path.empty()) fail(ErrorNumber::FileAccess, path, "no file name given");
  if (!path.has_filename()) fail(ErrorNumber::FileAccess, path, "names a folder, not a file");

  const fs::path target = followLinks(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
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

  // The temporary file: created new (never an existing one), readable only
  // by us until it has its final mode.
  fs::path temp;
  int raw = -1;
  for (int attempt = 0; raw < 0; ++attempt) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(uniqueTail());
    temp = folder / name;
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (raw < 0 && (errno != EEXIST || attempt == 100))
      fail(ErrorNumber::FileAccess, path,
           "cannot create a temporary file in " + folder.string() + ": " + reason(errno));
  }
  Descriptor fd(raw);
  // A failed step removes the temporary file and says which step failed why.
  auto check = [&](bool ok, const char* what) {
    if (ok) return;
    int error = errno;
    ::unlink(temp.c_str());
    fail(ErrorNumber::FileAccess, path, std::string(what) + " " + temp.string() + ": " + reason(error));
  };
  check(writeAll(fd.get(), text), "cannot write the temporary file");
  check(!replacing || ::fchmod(fd.get(), old.st_mode & 07777) == 0,
        "cannot give the file's mode to the temporary file");
  check(::fsync(fd.get()) == 0, "cannot flush to disk the temporary file");
  check(fd.close() == 0, "cannot close the temporary file");
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    fail(ErrorNumber::FileAccess, path,
         "cannot rename the temporary file " + temp.string() + " to " + target.string() + ": " +
             reason(error));
  }

  // The rename itself reaches the disk with the folder. Some file systems
  // cannot flush a folder; that is no failure of the save.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0 && ::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
    fail(ErrorNumber::FileAccess, path,
         "the form was written, but the folder " + folder.string() +
             " could not be flushed to disk: " + reason(errno));
}

}  // namespace vektext::formfile
