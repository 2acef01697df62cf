#pragma once
// Loading one stored control of a form file into a live control, with errors
// that say where: "Type mismatch: form.json: control "txtAmount", key "Style"".
// As with any load, the keys read before the failing one stay loaded.

#include <string>

#include "vektext/formfile/form_file.h"

namespace vektext {
class vekText;
}

namespace vektext::formfile {

void loadControl(vekText& control, StoredControl& stored, const std::string& fileName);

}  // namespace vektext::formfile
