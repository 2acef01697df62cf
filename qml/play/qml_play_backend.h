#pragma once
// `vektext play` on the Qt Quick item. The control sits in an ApplicationWindow
// (whose font, Sans Serif 8.25, is the ambient font, as the headless host's);
// the user's commands become real Qt key and mouse events sent to the
// constituents, a click and the button pair's clicks through the window;
// the host's commands call the item and the control as a QML application's
// C++ side would. Errors that the item reports while it handles an event
// are raised to the script runner after that event, so the trace shows them
// where the headless host does.
//
// Where the traces cannot be equal, and why:
//   - `click`: a real click is a press and a release, so MouseDown and MouseUp
//     (left button, at the box's centre) come before Click.
//   - `mousedown` and `mouseup` of the left button in the box make a Click
//     after the MouseUp, as a real press and release do.
//   - mouse commands send one button: a Button mask of several bits presses
//     its lowest, and Shift bits beyond Shift, Ctrl and Alt are lost.
// A press or a double click in a real text box moves its caret or selects a
// word; the script's mouse commands are notifications only, so the backend
// puts the caret and selection back after them. `caret` and `select` set the
// caret directly, as the headless box does.

#include <QEvent>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qt_host_play_backend.h"
#include "vektext/play/play_backend.h"

class QQmlEngine;
class QQuickWindow;

namespace vektext {
class PseudoRandom;
namespace play {
class PlayRunner;
}
}  // namespace vektext

namespace vektext::qml {

class VekTextItem;

class QmlPlayBackend final : public qt::QtHostPlayBackend {
 public:
  QmlPlayBackend();  // a QGuiApplication must exist
  ~QmlPlayBackend() override;

  void create(headless::LineSink sink) override;
  vekText& control() override;

  void setSize(std::int32_t width, std::int32_t height) override;

  void click() override;
  void dblClick() override;
  void mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x,
             float y) override;
  void up() override;
  void down() override;

  VekTextItem& item() { return *item_; }
  QQuickWindow& window() { return *window_; }
  // `about`: the real dialog, drawing from `random`, its lines in the trace
  // ("about ...", "beep", "msgbox ..."), closed by a real click on its button.
  void showAbout(std::shared_ptr<PseudoRandom> random);

 private:
  QObject* keyTarget() override;
  ControlSite& site() override;
  void connectRecorder();
  bool userCanReachBox() const override;
  void clickUpDown(bool upper);

  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickWindow> window_;  // the ApplicationWindow the control sits in
  VekTextItem* item_ = nullptr;           // owned by window_
};

// Gives `about` and `seed` to a runner on this backend; one generator serves
// the whole script, so a seed holds across `create`.
void attachAboutCommands(play::PlayRunner& runner, QmlPlayBackend& backend);

}  // namespace vektext::qml
