/*
 * Drives a VekTextWidget for the play runner. create builds a fresh form holding a bare widget and
 * connects each of its signals to lines written to the script's sink. The user-side methods send
 * synthetic Qt mouse events to TxtBox or to the widget over UpDown1, and each delivered event is
 * followed by raiseReported; the widget's error signal goes to reported. showAbout fits the about
 * platform with hooks that record lines and close the dialog. create must run before any other
 * method, since it sets widget_.
 */
#include "qt_play_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "about_dialog.h"
#include "constituents.h"
#include "key_map.h"
#include "txt_box.h"
#include "units.h"
#include "utf16.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/trace_format.h"
#include "vektext/platform/key_codes.h"
#include "vektext/play/play_runner.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qt {
QtPlayBackend::QtPlayBackend() = default;

QtPlayBackend::~QtPlayBackend() = default;

void QtPlayBackend::create(headless::LineSink sink) {
  form_.reset();  // the previous control with it
  sink_ = std::move(sink);
  form_ = std::make_unique<QWidget>();
  // The form's font is the headless host's ambient font, so that fonts print alike.
  QFont font(QStringLiteral("Sans Serif"));
  font.setPointSizeF(8.25);
  form_->setFont(font);
  form_->resize(800, 600);
  // The window's focus goes to this anchor, never to the control: focus moves
  // would send ExitFocus, which a script sends only with `exitfocus`.
  auto* anchor = new QWidget(form_.get());
  anchor->setFocusPolicy(Qt::StrongFocus);
  // The anchor sits at the form's far corner, clear of the widget at (10, 10).
  anchor->setGeometry(700, 500, 10, 10);
  // Bare runs no InitProperties: the script loads the control itself through control().
  widget_ = new VekTextWidget(VekTextWidget::Start::Bare, form_.get());
  widget_->setAutoPaint(false);  // Paint only when the script says
  widget_->move(10, 10);
  // Connected before the form shows, so whatever the widget signals while showing reaches the
  // sink.
  connectRecorder();
  form_->show();
}

vekText& QtPlayBackend::control() {
  return widget_->control();
}

void QtPlayBackend::connectRecorder() {
  VekTextWidget* w = widget_;
  // The lambdas read sink_ when called, so they write to the sink of the latest create.
  auto line = [this](const std::string& text) { sink_(text); };
  QObject::connect(w, &VekTextWidget::change, w, [line] { line("event Change"); });
  QObject::connect(w, &VekTextWidget::click, w, [line] { line("event Click"); });
  QObject::connect(w, &VekTextWidget::dblClick, w, [line] { line("event DblClick"); });
  auto keyEvent = [this](const char* name) {
    // The name is a string literal, so the captured pointer stays valid; the arguments are passed
    // on by reference, letting the recorder change them as a directly connected slot may.
    return [this, name](qint16& KeyCode, qint16& Shift) { handlers_.recordKey(sink_, name, KeyCode, Shift); };
  };
  QObject::connect(w, &VekTextWidget::keyDown, w, keyEvent("KeyDown"));
  QObject::connect(w, &VekTextWidget::keyUp, w, keyEvent("KeyUp"));
  QObject::connect(w, &VekTextWidget::keyPress, w,
                   [this](qint16& KeyAscii) { handlers_.recordKeyPress(sink_, KeyAscii); });
  auto mouseEvent = [this](const char* name) {
    return [this, name](qint16& Button, qint16& Shift, float& X, float& Y) {
      handlers_.recordMouse(sink_, name, Button, Shift, X, Y);
    };
  };
  QObject::connect(w, &VekTextWidget::mouseDown, w, mouseEvent("MouseDown"));
  QObject::connect(w, &VekTextWidget::mouseMove, w, mouseEvent("MouseMove"));
  QObject::connect(w, &VekTextWidget::mouseUp, w, mouseEvent("MouseUp"));
  QObject::connect(w, &VekTextWidget::propertyChanged, w,
                   [line](const QString& name) { line("changed " + name.toStdString()); });
  QObject::connect(w, &VekTextWidget::error, w,
                   [this](int number, const QString& description) { reported(number, description); });
}

// ---- the host's side ----

void QtPlayBackend::setSize(std::int32_t width, std::int32_t height) {
  widget_->setTwipsSize(width, height);
  raiseReported();  // a refused size is reported, as every call of the widget reports
}

// ---- the user's side ----

QObject* QtPlayBackend::keyTarget() {
  return widget_->txtBox();
}

ControlSite& QtPlayBackend::site() {
  return widget_->site();
}

bool QtPlayBackend::userCanReachBox() const {
  return widget_->txtBox()->isEnabled();
}

void QtPlayBackend::click() {
  // A disabled box gets no events, as a user could not reach it.
  if (!userCanReachBox()) return;
  QLineEdit* box = widget_->txtBox();
  keepingSelection([&] {
    // The press's report is handled before the release is sent.
    QTest::mousePress(box, Qt::LeftButton);
    raiseReported();
    QTest::mouseRelease(box, Qt::LeftButton);
    raiseReported();
  });
}

void QtPlayBackend::dblClick() {
  if (!userCanReachBox()) return;
  keepingSelection([&] {
    QTest::mouseDClick(widget_->txtBox(), Qt::LeftButton);  // the double-click event alone
    raiseReported();
  });
}

void QtPlayBackend::mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift,
                          float x, float y) {
  if (!userCanReachBox()) return;
  using Mouse = headless::HeadlessTextBox::Mouse;
  QLineEdit* box = widget_->txtBox();
  // Twips become exact pixels at the box's resolution: at 96 dpi, x = 1440 twips gives 1440 * 96 /
  // 1440 = 96.0 pixels, fractions kept.
  const TwipsScale scale = TwipsScale::of(*box);
  const QPointF local(scale.exactPixelsX(x), scale.exactPixelsY(y));
  // Any kind neither Down nor Move is sent as Up.
  const MouseStroke stroke = mouseStrokeFor(what == Mouse::Down   ? MouseAction::Down
                                            : what == Mouse::Move ? MouseAction::Move
                                                                  : MouseAction::Up,
                                            button);
  keepingSelection([&] {
    QMouseEvent event(stroke.type, local, box->mapToGlobal(local), stroke.changed, stroke.held,
                      modifiersOf(shift));
    // sendEvent delivers at once, so raiseReported sees what this event caused.
    QApplication::sendEvent(box, &event);
    raiseReported();
  });
}

// The pair is drawn by the widget: the press goes to the widget, on
// UpDown1's own rectangle.
void QtPlayBackend::clickUpDown(bool upper) {
  const auto& pair = dynamic_cast<const QtUpDown&>(widget_->site().upDown1());
  const QRect button = pair.shownRect();
  // An empty rectangle means the pair is not shown.
  if (button.isEmpty() || !widget_->isEnabled()) return;  // the user cannot click it
  // The press lands in the upper or lower quarter: for a 16x20 button at (100, 0), up presses
  // (108, 5) and down (108, 15).
  const QPoint at(button.left() + button.width() / 2,
                  button.top() + (upper ? button.height() / 4 : (3 * button.height()) / 4));
  QTest::mousePress(widget_, Qt::LeftButton, {}, at);
  raiseReported();
  QTest::mouseRelease(widget_, Qt::LeftButton, {}, at);
  raiseReported();
}

void QtPlayBackend::up() {
  clickUpDown(true);
}
void QtPlayBackend::down() {
  clickUpDown(false);
}

// ---- the about dialog ----

void QtPlayBackend::showAbout(std::shared_ptr<PseudoRandom> random) {
  // The site's about platform must be a QtAboutPlatform for this cast to hold.
  auto* about = static_cast<QtAboutPlatform*>(widget_->site().aboutPlatform());
  about->useRandom(std::move(random));
  // Hooks are set on every showAbout and write to the current sink.
  about->hooks.beeped = [this] { sink_("beep"); };
  about->hooks.painted = [this](float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
    sink_(headless::aboutLine(angle, color1, color2, drawn));
  };
  about->hooks.message = [this](const std::string& prompt, std::int32_t style,
                                const std::optional<std::string>& title) {
    sink_(headless::msgboxLine(prompt, style, title));
  };
  // No user answers a script: once up, the dialog is closed by a click on
  // its OK button, a message box by its own.
  about->hooks.shown = [](QDialog& dialog) {
    if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      dialog.accept();
    }
  };
  // With shown closing the dialog, this call returns without a user.
  control().ShowAboutBox();
}

void attachAboutCommands(play::PlayRunner& runner, QtPlayBackend& backend) {
  // One generator is shared: a seed command sets what later about boxes draw; the backend must
  // outlive the runner's use of showAbout.
  auto random = std::make_shared<PseudoRandom>();
  runner.seedRandom = [random](std::int32_t n) { random->seed(n); };
  runner.showAbout = [random, &backend] { backend.showAbout(random); };
}

}  // namespace vektext::qt
