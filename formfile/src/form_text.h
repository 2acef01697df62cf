#pragma once
// Shared by the form file's reader, writer, disk code and control loading.

#include <string>

#include "vektext/formfile/form_file.h"
#include "vektext/runtime/error.h"

namespace vektext::formfile {

// "DESCRIPTION: FILE: PLACE: DETAIL", leaving out an empty file or place.
std::string formMessage(ErrorNumber n, const std::string& file, const std::string& place,
                        const std::string& detail);

// toJson, with `fileName` in the message of a value that cannot be stored.
std::string formText(const FormFile& form, const std::string& fileName);

}  // namespace vektext::formfile
