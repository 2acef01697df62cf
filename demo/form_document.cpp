#include "form_document.h"

#include "vektext/control/vek_text.h"
#include "vektext/formfile/load_control.h"
#include "vektext/qt/vek_text_widget.h"

namespace vektext::demo {

void FormDocument::reset() {
  stored_ = {};
  path_.clear();
  for (auto& [name, widget] : controls_) {
    vekText& c = widget->control();
    c.InitProperties();
    if (name == "txtPlain") {
      c.setStyle(std::int32_t{AsTextBox});
      c.setText(std::string());
    } else if (name == "txtAmount") {
      c.setMaxLength(std::int16_t{12});
      c.setDecPlaces(std::int16_t{2});
    } else if (name == "txtSpinner") {
      c.setMaxValue(100.0);  // set while still a number box: stored as given
      c.setStyle(std::int32_t{AsSpinner});
      c.setMinValue(0.0);
      c.setWrap(true);
    }
    widget->requestPaint();
  }
}

void FormDocument::open(const QString& path) {
  formfile::FormFile form = formfile::readFormFile(path.toStdString());
  for (auto& [name, widget] : controls_) {
    if (formfile::StoredControl* stored = form.find(name)) {
      formfile::loadControl(widget->control(), *stored, path.toStdString());
      widget->requestPaint();
    }
  }
  stored_ = std::move(form);
  path_ = path;
}

void FormDocument::save(const QString& path) {
  formfile::FormFile form = stored_;
  for (auto& [name, widget] : controls_) {
    formfile::StoredControl* stored = form.find(name);
    if (!stored) stored = &form.add(name);
    widget->control().WriteProperties(*stored);
  }
  formfile::writeFormFile(path.toStdString(), form);
  stored_ = std::move(form);
  path_ = path;
}

}  // namespace vektext::demo
