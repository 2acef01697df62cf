#pragma once
// Form files: the stored properties of a form's controls, kept on disk as
// readable, diff-friendly JSON. Every value keeps its type (integer, long,
// single, double, string, boolean, font, empty); a file holds several named
// controls; keys the control does not know are kept and written back.
//
//   {
//     "format": "vektext-form",
//     "version": 1,
//     "controls": [
//       { "name": "vekText1", "class": "vekText",
//         "properties": [ { "key": "Value", "type": "double", "value": 12.5 }, ... ] }
//     ]
//   }
//
// The file is UTF-8 and strings are stored as the UTF-8 they are; a file
// that is not UTF-8 is refused, and so is a string that is not UTF-8 when it
// would be saved. Doubles and singles are written in the shortest
// text that reads back as the same number.
//
// The reader is strict about the format and lenient about content: it
// refuses an object with a field written twice, a field it does not know, a
// key listed twice for one control, a value under type "empty", and any
// value that does not fit its declared type; it keeps controls of any class
// and keys the control does not know.
//
// Reading never half-applies: a file is read and checked completely before
// anything is returned. Whatever a save writes, a read gives back unchanged;
// what cannot be written (an infinite or NaN number, a text that is not
// UTF-8, a control without a name) is refused before the disk is touched. Errors are vektext::Error
// (nothing else leaves these functions but std::bad_alloc); they name the
// file, the control and the key, and say what was found and what was expected
// or why the system refused. A refusal of what a file holds gives its line
// and column; a long value found is shown by its first 40 characters and its
// length; an empty file is called empty:
//   "Type mismatch: form.json: line 7, column 45: control "txtA", key "Max":
//    expected a 32-bit integer from -2147483648 to 2147483647, found
//    9999999999999999999999999999999999999999... (5000 characters)"
//   5   Invalid procedure call or argument (a form that cannot be saved: control names)
//   13  Type mismatch (a value that does not fit the type it is declared with)
//   53  File not found
//   75  Path/File access error (cannot read or write; the system's reason)
//   321 Invalid file format (not JSON, truncated, wrong structure, too large)
//   380 Invalid property value (a value that cannot be saved)

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vektext/platform/property_store.h"
#include "vektext/runtime/variant.h"

namespace vektext::formfile {

// Files larger than this are refused before they are parsed. A control may
// hold any number of properties within it (a vekText stores twenty): a
// store finds a key in constant time, so reading and writing cost time in
// proportion to the file's size.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// One control's stored properties, in the order they were written. Writing a
// key replaces its value in place; keys nobody writes (unknown to the
// control) stay where they are.
class StoredControl final : public PropertyStore {
 public:
  // A control with no name, or of that name and class.
  StoredControl() = default;
  explicit StoredControl(std::string name, std::string className = "vekText")
      : name_(std::move(name)), className_(std::move(className)) {}

  const std::string& name() const { return name_; }            // its name on the form
  const std::string& className() const { return className_; }  // its class ("vekText")

 private:
  std::string name_;
  std::string className_ = "vekText";
};

struct FormFile {
  std::vector<StoredControl> controls;  // in the form's order

  StoredControl* find(std::string_view name);  // null when none has that name
  StoredControl& add(std::string name);        // a new, empty control
};

// Text form. `fileName` only names the source in error descriptions.
// toJson throws error 380 or 5 for a form that cannot be written.
std::string toJson(const FormFile& form);
FormFile fromJson(std::string_view json, const std::string& fileName);

// Disk. Saving writes a new temporary file beside the target, flushes it to
// disk and renames it over the target, so that a failed save never leaves a
// half-written form and two concurrent saves never mix. Where the file system
// allows (Linux's local file systems), the temporary file has no name until
// just before the rename, so a save killed midway leaves nothing behind;
// elsewhere (NFS, FAT) it is named ".NAME.PID-COUNT-RANDOM", and the next save
// of the same file removes those whose process no longer exists and whose
// lock nobody holds (a save in progress, here or on another machine sharing
// the folder, is never touched). Any name the file system takes can be saved:
// the temporary name is cut to the file system's limit.
//
// What a save keeps of the file it replaces:
//   mode   always (permission bits, set-user-ID, set-group-ID, sticky);
//   group  when the saver is a member of the file's group, or privileged;
//   owner  when the saver may give files away (root, CAP_CHOWN);
// otherwise the saver's own user or group takes its place, and the save
// still succeeds. So in a folder shared by a group, a member saving another
// member's form keeps it in the group, and the other can save it again.
// Extended attributes and access control lists are not copied: a new file
// gets the folder's default ones. A save writes through a symbolic link to
// the file it names, and refuses an empty name, a folder and a file the user
// may not write. A file with several hard links is replaced under the name
// given; its other names keep the previous form.
FormFile readFormFile(const std::filesystem::path& path);
void writeFormFile(const std::filesystem::path& path, const FormFile& form);

}  // namespace vektext::formfile
