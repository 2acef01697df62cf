#pragma once
// Loading one stored control of a form file into a live control, with errors
// that say where and what: "Type mismatch: form.json: control "txtAmount",
// key "Style": found "spinner", read as long".
//
// Only a stored vekText loads into a vekText. Stored values that read but
// that the control cannot show (its first paint would fail) are refused
// before the live control is touched, naming the keys that cause it:
// "Overflow: form.json: control "txtAmount", key "DecPlaces" = 32767 loads,
// but the control cannot show it". Otherwise, as with any load, when a key
// cannot be read the keys read before it stay loaded.

#include <string>

#include "vektext/formfile/form_file.h"

namespace vektext {
class vekText;
}

namespace vektext::formfile {

// The class a vekText is stored as.
inline constexpr const char* kControlClass = "vekText";

// Throws error 13 naming the control unless it is stored as a vekText.
void requireVekText(const StoredControl& stored, const std::string& fileName);

// Loads the stored control into `control` as a form load does
// (ReadProperties), refusing what it cannot show, as said above.
void loadControl(vekText& control, StoredControl& stored, const std::string& fileName);

}  // namespace vektext::formfile
