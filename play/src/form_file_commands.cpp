/*
 * Moves the play script's property bag to and from a form file. Saving writes each bag entry into
 * one control named kScriptControlName. Loading finds that control and copies its entries back
 * into the bag.
 */
#include "vektext/play/form_file_commands.h"

#include "vektext/formfile/form_file.h"
#include "vektext/formfile/load_control.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/value_text.h"

namespace vektext::play {

void saveBag(const headless::MemoryPropertyBag& bag, const std::string& path) {
  formfile::FormFile form;
  formfile::StoredControl& control = form.add(kScriptControlName);
  for (const auto& [key, value] : bag.entries()) control.set(key, value);
  formfile::writeFormFile(path, form);
}

void loadBag(headless::MemoryPropertyBag& bag, const std::string& path) {
  formfile::FormFile form = formfile::readFormFile(path);
  const formfile::StoredControl* control = form.find(kScriptControlName);
  // A file holding a single control is accepted whatever that control is named; with several, one
  // must carry the script's name.
  if (!control && form.controls.size() == 1) control = &form.controls.front();
  if (!control) {
    throw Error(ErrorNumber::InvalidFileFormat,
                std::string(standardDescription(ErrorNumber::InvalidFileFormat)) + ": " + path +
                    ": no control named " + quote(kScriptControlName) + " among " +
                    std::to_string(form.controls.size()) + " controls");
  }
  // The check runs before the bag is cleared, so a file refused here or in readFormFile leaves the
  // bag as it was.
  formfile::requireVekText(*control, path);
  bag.clear();
  for (const auto& [key, value] : control->entries()) bag.set(key, value);
}

}  // namespace vektext::play
