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
// Strings hold the control's text, one byte per character (Latin-1); the
// file spells them in UTF-8.
//
// Reading never half-applies: a file is read and checked completely before
// anything is returned. Errors name the file, the control and the key:
//   53  File not found
//   75  Path/File access error (cannot read or write)
//   321 Invalid file format (not JSON, truncated, wrong structure, too large)
//   13  Type mismatch (a value that does not fit the type it is declared with)

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vektext/platform/property_store.h"
#include "vektext/runtime/variant.h"

namespace vektext::formfile {

// Files larger than this are refused before they are parsed.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// One control's stored properties, in the order they were written. Writing a
// key replaces its value in place; keys nobody writes (unknown to the
// control) stay where they are.
class StoredControl final : public PropertyStore {
 public:
  StoredControl() = default;
  explicit StoredControl(std::string name, std::string className = "vekText")
      : name_(std::move(name)), className_(std::move(className)) {}

  const std::string& name() const { return name_; }
  const std::string& className() const { return className_; }

 private:
  std::string name_;
  std::string className_ = "vekText";
};

struct FormFile {
  std::vector<StoredControl> controls;

  StoredControl* find(std::string_view name);
  StoredControl& add(std::string name);  // a new, empty control
};

// Text form. `fileName` only names the source in error descriptions.
std::string toJson(const FormFile& form);
FormFile fromJson(std::string_view json, const std::string& fileName);

// Disk. Saving writes a temporary file beside the target and renames it over
// the target, so that a failed save never leaves a half-written form.
FormFile readFormFile(const std::filesystem::path& path);
void writeFormFile(const std::filesystem::path& path, const FormFile& form);

}  // namespace vektext::formfile
