/*
 * Keeps the demo form's controls in step with a form file and tracks whether they differ from the
 * last settled state. reset, open and save each end with settled, which stores a snapshot of every
 * control's written properties in clean_; isModified takes a fresh snapshot and compares the two.
 * stored_ keeps the form last read or written, so a save keeps its entries for names not among
 * controls_.
 */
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
    // Three names get their own defaults after InitProperties; any other control keeps the plain
    // defaults.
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
    c.Paint();
  }
  settled();
}

void FormDocument::open(const QString& path) {
  const std::string file = path.toStdString();
  formfile::FormFile form = formfile::readFormFile(file);
  // A stand-in of each control takes the stored values and the first Paint;
  // any of them failing leaves the form untouched.
  for (auto& [name, widget] : controls_) {
    if (formfile::StoredControl* stored = form.find(name)) {
      qt::VekTextWidget standIn(qt::VekTextWidget::Start::Bare);
      standIn.setAutoPaint(false);
      formfile::loadControl(standIn.control(), *stored, file);
      standIn.control().Paint();
    }
  }
  for (auto& [name, widget] : controls_) {
    if (formfile::StoredControl* stored = form.find(name)) {
      formfile::loadControl(widget->control(), *stored, file);
      widget->control().Paint();
    }
  }
  stored_ = std::move(form);
  path_ = path;
  settled();
}

void FormDocument::save(const QString& path) {
  // Works on a copy, adding an entry for any control the form lacks, so stored_ and path_ change
  // only after writeFormFile returns.
  formfile::FormFile form = stored_;
  for (auto& [name, widget] : controls_) {
    formfile::StoredControl* stored = form.find(name);
    if (!stored) stored = &form.add(name);
    widget->control().WriteProperties(*stored);
  }
  formfile::writeFormFile(path.toStdString(), form);
  stored_ = std::move(form);
  path_ = path;
  settled();
}

std::vector<PropertyStore> FormDocument::snapshot() const {
  std::vector<PropertyStore> values;
  for (const auto& [name, widget] : controls_) {
    PropertyStore& store = values.emplace_back();
    widget->control().WriteProperties(store);
    // SelStart is pinned to 0 in every snapshot, so moving the caret alone does not count as a
    // change.
    store.set("SelStart", std::int32_t{0});
  }
  return values;
}

void FormDocument::settled() {
  clean_ = snapshot();
}

bool FormDocument::isModified() const {
  const std::vector<PropertyStore> now = snapshot();
  if (now.size() != clean_.size()) return true;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i].entries() != clean_[i].entries()) return true;
  }
  return false;
}

}  // namespace vektext::demo
