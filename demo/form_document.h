#pragma once
// The demo form's controls stored in a form file. Saving writes each
// control's properties over what the file held, so unknown keys and controls
// the demo does not show survive a load and a save.

#include <QString>
#include <map>

#include "vektext/formfile/form_file.h"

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
  // its properties. Raises vektext::Error naming the file, control and key;
  // the file is read completely before any control is touched.
  void open(const QString& path);
  void save(const QString& path);

  const QString& path() const { return path_; }

 private:
  std::map<std::string, qt::VekTextWidget*> controls_;
  formfile::FormFile stored_;  // what the file held, unknown keys included
  QString path_;
};

}  // namespace vektext::demo
