#pragma once
// `vektext play` on the real Qt widget. The user's commands become real Qt
// key and mouse events sent to the constituents; the host's commands call
// the widget and the control as a Qt application would. Errors that the
// widget reports while it handles an event are raised to the script runner
// after that event, so the trace shows them where the headless host does.
//
// Where the traces cannot be equal, and why:
//   - `click`: a real click is a press and a release, so MouseDown and MouseUp
//     (left button, at the box's centre) come before Click.
//   - `type "\t"`: Qt moves the focus with the Tab press before the text box
//     sees it, so only the release reaches the box: KeyUp alone.
//   - mouse commands send one button: a Button mask of several bits presses
//     its lowest, and Shift bits beyond Shift, Ctrl and Alt are lost.
// A press or a double click in a real text box moves its caret or selects a
// word; the script's mouse commands are notifications only, so the backend
// puts the caret and selection back after them. `caret` and `select` set the
// caret directly, as the headless box does, without the events a real mouse
// or keyboard selection would raise.

#include <QEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qt_host_play_backend.h"
#include "vektext/play/play_backend.h"

namespace vektext {
class PseudoRandom;
namespace play {
class PlayRunner;
}
}  // namespace vektext

namespace vektext::qt {

class VekTextWidget;

class QtPlayBackend final : public QtHostPlayBackend {
 public:
  QtPlayBackend();  // a QApplication must exist
  ~QtPlayBackend() override;

  void create(headless::LineSink sink) override;
  vekText& control() override;

  void setSize(std::int32_t width, std::int32_t height) override;

  void click() override;
  void dblClick() override;
  void mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x,
             float y) override;
  void up() override;
  void down() override;

  VekTextWidget& widget() { return *widget_; }
  // `about`: the real dialog, drawing from `random`, its lines in the trace
  // ("about ...", "beep", "msgbox ..."), closed by a real click on cmdOK.
  void showAbout(std::shared_ptr<PseudoRandom> random);

 private:
  QObject* keyTarget() override;
  ControlSite& site() override;
  void connectRecorder();
  bool userCanReachBox() const override;
  void clickUpDown(bool upper);

  std::unique_ptr<QWidget> form_;    // the window the control sits on
  VekTextWidget* widget_ = nullptr;  // owned by form_
};

// Gives `about` and `seed` to a runner on this backend; one generator serves
// the whole script, so a seed holds across `create`.
void attachAboutCommands(play::PlayRunner& runner, QtPlayBackend& backend);

}  // namespace vektext::qt
