#pragma once
// What the play backends on Qt hosts (the widget and the Qt Quick item) do
// alike: the script's event handlers and trace lines, the error a control
// reported while it handled an event (raised to the runner after that
// event, so the trace shows it where the headless host does), the host's
// calls of the control, and keys typed and pressed as real Qt key events.

#include <QEvent>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vektext/headless/host_handlers.h"
#include "vektext/host/editing_text_box.h"
#include "vektext/platform/widgets.h"
#include "vektext/play/play_backend.h"

namespace vektext::qt {

class QtHostPlayBackend : public play::PlayBackend {
 public:
  void resize() override;
  void paint() override;
  void exitFocus() override;
  void setHandler(const std::string& event, const std::string& argument, double value) override;
  void clearHandler(const std::string& event) override;
  void type(const std::string& text) override;
  void key(std::int16_t keyCode) override;

  // The user's caret, selection and paste at the text box, through the
  // box's own editing (a real selection would raise mouse or key events the
  // script does not ask for). Nothing while the user cannot reach the box.
  void caret(std::int32_t position) override;
  void select(std::int32_t start, std::int32_t length) override;
  void paste(const std::string& text) override;

  // What the script reads of the text box and the constituents, from the
  // host operations the control runs against.
  std::string boxText() override;
  std::int32_t boxCaret() override;
  std::int32_t boxMaxLength() override;
  std::array<play::WidgetPlacement, 3> placements() override;
  std::vector<std::string> frontToBack() override;

 protected:
  // Where the key events go: the text box of the control on show.
  virtual QObject* keyTarget() = 0;
  // The host operations of the control on show.
  virtual ControlSite& site() = 0;
  // Whether the user can reach the text box (it and its control are enabled).
  virtual bool userCanReachBox() const = 0;
  host::EditingTextBox& box();

  // Runs a mouse action and puts the caret and selection back after it: a
  // press or a double click in a real text box moves the caret or selects a
  // word, where the script's mouse commands are notifications only.
  template <class Action>
  void keepingSelection(Action&& action) {
    const host::Selection kept = box().selected();
    try {
      action();
    } catch (...) {
      box().select(kept.start, kept.length);
      throw;
    }
    box().select(kept.start, kept.length);
  }

  // An error the control reported; the first of an event is kept.
  void reported(int number, const QString& description);
  // Raises the error kept, if any, and forgets it.
  void raiseReported();
  // Sends one key event to keyTarget(), then raises what it reported.
  void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text);

  headless::LineSink sink_;
  headless::HostHandlers handlers_;  // what the script's `on` lines set up

 private:
  std::optional<std::pair<int, std::string>> reported_;  // the first error reported during an event
};

}  // namespace vektext::qt
