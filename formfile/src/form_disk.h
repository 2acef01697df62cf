#pragma once
// The save's two ways to make its temporary file, for tests: a file system
// without unnamed files (NFS, FAT) takes the named way, which a test on a
// local disk would otherwise never see.

#include <filesystem>

#include "vektext/formfile/form_file.h"

namespace vektext::formfile::detail {

enum class Temporary {
  UnnamedFirst,  // what writeFormFile does: unnamed where the file system allows, else named
  Named,         // named from the start
};

void writeFormFile(const std::filesystem::path& path, const FormFile& form, Temporary how);

}  // namespace vektext::formfile::detail
