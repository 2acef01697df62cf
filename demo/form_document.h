#pragma once
// The demo form's controls stored in a form file. Saving writes each
// control's properties over what the file held, so unknown keys and controls
// the demo does not show survive a load and a save. Opening is all or
// nothing: a file that cannot be loaded leaves the form as it was.

#include <QString>
#include <map>
#include <vector>

#include "vektext/formfile/form_file.h"
#include "vektext/platform/property_store.h"

namespace vektext::qt {
class VekTextWidget;
}

namespace vektext::demo {

class FormDocument {
 public:
  // The controls of the form, by the name they are stored under.
  void addControl(const QString& name, qt::VekTextWidget* widget) { controls_[name.toStdString()] = widget; }

  // A fresh form: the controls are placed anew and given the demo's settings.
  void reset();
  // Loads a form file: each stored control whose name the form knows reads
  // its properties. Every control is first loaded into a stand-in of its
  // own; only when all of them loaded and painted does the form take them.
  // Raises vektext::Error naming the file, control and key (or whatever
  // the file reader raises), with the form unchanged.
  void open(const QString& path);
  void save(const QString& path);

  const QString& path() const { return path_; }
  // Whether the controls hold other values than the file (or the fresh
  // form) had. Where the caret stands does not count.
  bool isModified() const;

 private:
  std::vector<PropertyStore> snapshot() const;
  void settled();  // the controls as they are now are what the file holds

  std::map<std::string, qt::VekTextWidget*> controls_;
  formfile::FormFile stored_;         // what the file held, unknown keys included
  std::vector<PropertyStore> clean_;  // the controls' stored values when last opened, saved or made
  QString path_;
};

}  // namespace vektext::demo
