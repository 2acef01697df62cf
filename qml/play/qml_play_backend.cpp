/*
 * Drives the vekText control inside a VekTextItem placed in a QML ApplicationWindow, for play
 * scripts. create builds the form from inline QML, places the item and connects its signals to the
 * trace sink. The user's commands then send Qt mouse events to the item's text box or to its
 * up-down button. After each event, raiseReported raises any error the item reported while it
 * handled that event. Key and mouse handlers record through handlers_ and then write the values
 * back into the event, so whatever the recorder leaves in them reaches the item. showAbout routes
 * the about dialog's output into the trace.
 */
#include "qml_play_backend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>

#include "about_window.h"
#include "constituents.h"
#include "key_map.h"
#include "txt_box.h"
#include "units.h"
#include "utf16.h"
#include "vek_text_item.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/trace_format.h"
#include "vektext/platform/key_codes.h"
#include "vektext/play/play_runner.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/utf8.h"

namespace vektext::qml {
namespace {

// The form: an ApplicationWindow whose font the control takes as its ambient font.
constexpr char kForm[] =
    "import QtQuick\n"
    "import QtQuick.Controls\n"
    "ApplicationWindow { width: 800; height: 600; font.family: \"Sans Serif\"; font.pointSize: 8.25 }\n";

}  // namespace

// The engine lasts as long as the backend; create builds a new window and item from it each time.
QmlPlayBackend::QmlPlayBackend() : engine_(std::make_unique<QQmlEngine>()) {}

QmlPlayBackend::~QmlPlayBackend() {
  // The item is deleted before the window it sits in.
  delete item_;
  window_.reset();
}

void QmlPlayBackend::create(headless::LineSink sink) {
  // The previous control goes first, quietly: its window's end would move the focus.
  if (item_) {
    // Disconnecting first keeps whatever the item signals while it is torn down out of the trace
    // and away from the old sink.
    item_->disconnect();
    delete item_;
    item_ = nullptr;
  }
  window_.reset();
  // The sink is replaced only after the old item can no longer emit.
  sink_ = std::move(sink);
  QQmlComponent form(engine_.get());
  form.setData(kForm, QUrl());
  // create returns nothing usable when the QML fails or its root is not a window, and the
  // component's error text is then reported.
  window_.reset(qobject_cast<QQuickWindow*>(form.create()));
  if (!window_)
    throw Error(ErrorNumber::InvalidCall, "cannot make the form: " + form.errorString().toStdString());
  item_ = VekTextItem::create(*engine_, VekTextItem::Start::Bare, window_->contentItem());
  item_->setAutoPaint(false);  // Paint only when the script says
  item_->setPosition(QPointF(10, 10));
  // The recorder is connected before show, so anything the item signals while the window appears
  // reaches the trace.
  connectRecorder();
  window_->show();
}

vekText& QmlPlayBackend::control() {
  return item_->control();
}

void QmlPlayBackend::connectRecorder() {
  VekTextItem* w = item_;
  // Reads sink_ at call time through this, so the sink handed to the latest create is used.
  auto line = [this](const std::string& text) { sink_(text); };
  QObject::connect(w, &VekTextItem::change, w, [line] { line("event Change"); });
  QObject::connect(w, &VekTextItem::click, w, [line] { line("event Click"); });
  QObject::connect(w, &VekTextItem::dblClick, w, [line] { line("event DblClick"); });
  auto keyEvent = [this](const char* name) {
    return [this, name](VekTextKeyEvent* event) {
      auto KeyCode = static_cast<std::int16_t>(event->keyCode());
      auto Shift = static_cast<std::int16_t>(event->shift());
      // The values are recorded first and then copied back into the event.
      handlers_.recordKey(sink_, name, KeyCode, Shift);
      event->setKeyCode(KeyCode);
      event->setShift(Shift);
    };
  };
  QObject::connect(w, &VekTextItem::keyDown, w, keyEvent("KeyDown"));
  QObject::connect(w, &VekTextItem::keyUp, w, keyEvent("KeyUp"));
  QObject::connect(w, &VekTextItem::keyPress, w, [this](VekTextKeyEvent* event) {
    auto KeyAscii = static_cast<std::int16_t>(event->keyAscii());
    handlers_.recordKeyPress(sink_, KeyAscii);
    event->setKeyAscii(KeyAscii);
  });
  auto mouseEvent = [this](const char* name) {
    return [this, name](VekTextMouseEvent* event) {
      auto Button = static_cast<std::int16_t>(event->button());
      auto Shift = static_cast<std::int16_t>(event->shift());
      float X = event->x();
      float Y = event->y();
      handlers_.recordMouse(sink_, name, Button, Shift, X, Y);
      event->fill(Button, Shift, X, Y);
    };
  };
  QObject::connect(w, &VekTextItem::mouseDown, w, mouseEvent("MouseDown"));
  QObject::connect(w, &VekTextItem::mouseMove, w, mouseEvent("MouseMove"));
  QObject::connect(w, &VekTextItem::mouseUp, w, mouseEvent("MouseUp"));
  // Each property change is traced as "changed " plus the property name.
  QObject::connect(w, &VekTextItem::propertyChanged, w,
                   [line](const QString& name) { line("changed " + name.toStdString()); });
  // The error is not raised inside the signal; reported stores it, and the next raiseReported
  // raises it to the runner.
  QObject::connect(w, &VekTextItem::error, w,
                   [this](int number, const QString& description) { reported(number, description); });
}

// ---- the host's side ----

void QmlPlayBackend::setSize(std::int32_t width, std::int32_t height) {
  item_->setTwipsSize(width, height);
  raiseReported();  // a refused size is reported, as every call of the item reports
}

// ---- the user's side ----

QObject* QmlPlayBackend::keyTarget() {
  return item_->txtBox();
}

ControlSite& QmlPlayBackend::site() {
  return item_->site();
}

bool QmlPlayBackend::userCanReachBox() const {
  return item_->txtBox()->isEnabled();
}

void QmlPlayBackend::click() {
  if (!userCanReachBox()) return;
  QQuickItem* box = item_->txtBox();
  // The centre pixel, as a real click at the middle of the box hits it.
  const QPoint centre = QRectF(0, 0, box->width(), box->height()).toRect().center();
  const QPoint at = box->mapToScene(centre).toPoint();
  // An error raised by the press surfaces before the release is sent, because raiseReported runs
  // between the two.
  keepingSelection([&] {
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, at);
    raiseReported();
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, at);
    raiseReported();
  });
}

void QmlPlayBackend::dblClick() {
  if (!userCanReachBox()) return;
  QQuickItem* box = item_->txtBox();
  keepingSelection([&] {
    // The double-click event alone, as the script means it.
    const QPointF at(box->width() / 2, box->height() / 2);
    // The event is sent straight to the box, not through the window, so no press or release comes
    // before it.
    QMouseEvent event(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
    raiseReported();
  });
}

void QmlPlayBackend::mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift,
                           float x, float y) {
  if (!userCanReachBox()) return;
  using Mouse = headless::HeadlessTextBox::Mouse;
  QQuickItem* box = item_->txtBox();
  // Script coordinates are in twips and are converted to pixels with the scale of the window's
  // screen.
  const qt::TwipsScale scale = qt::TwipsScale::of(window_->screen());
  const QPointF local(scale.exactPixelsX(x), scale.exactPixelsY(y));
  // Any value other than Down or Move is treated as Up; the stroke supplies the event type and the
  // buttons that changed and are held.
  const qt::MouseStroke stroke = qt::mouseStrokeFor(what == Mouse::Down   ? qt::MouseAction::Down
                                                    : what == Mouse::Move ? qt::MouseAction::Move
                                                                          : qt::MouseAction::Up,
                                                    button);
  keepingSelection([&] {
    QMouseEvent event(stroke.type, local, box->mapToGlobal(local), stroke.changed, stroke.held,
                      qt::modifiersOf(shift));
    QCoreApplication::sendEvent(box, &event);
    raiseReported();
  });
}

void QmlPlayBackend::clickUpDown(bool upper) {
  QQuickItem* button = item_->upDown1();
  if (!button || !button->isVisible() || !button->isEnabled()) return;  // the user cannot click it
  // Example: for a button 20 pixels high, up presses at y 5 and down at y 15, the middle of each
  // half.
  const QPointF local(button->width() / 2, upper ? button->height() / 4 : (3 * button->height()) / 4);
  const QPoint at = button->mapToScene(local).toPoint();
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, at);
  raiseReported();
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, at);
  raiseReported();
}

void QmlPlayBackend::up() {
  clickUpDown(true);
}
void QmlPlayBackend::down() {
  clickUpDown(false);
}

// ---- the about dialog ----

void QmlPlayBackend::showAbout(std::shared_ptr<PseudoRandom> random) {
  auto* about = static_cast<QuickAboutPlatform*>(item_->site().aboutPlatform());
  about->useRandom(std::move(random));
  // The hooks capture this and are set again on each call, so they write to the current sink.
  about->hooks.beeped = [this] { sink_("beep"); };
  about->hooks.painted = [this](float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
    sink_(headless::aboutLine(angle, color1, color2, drawn));
  };
  about->hooks.message = [this](const std::string& prompt, std::int32_t style,
                                const std::optional<std::string>& title) {
    sink_(headless::msgboxLine(prompt, style, title));
  };
  // No user answers a script: once up, the dialog is closed by a click on its button.
  about->hooks.shown = [](DialogWindow& dialog) {
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.buttonRect().center());
  };
  control().ShowAboutBox();
}

void attachAboutCommands(play::PlayRunner& runner, QmlPlayBackend& backend) {
  // Both commands share one generator, so seed changes what the next about draws; the backend is
  // captured by reference and must outlive the runner's calls.
  auto random = std::make_shared<PseudoRandom>();
  runner.seedRandom = [random](std::int32_t n) { random->seed(n); };
  runner.showAbout = [random, &backend] { backend.showAbout(random); };
}

}  // namespace vektext::qml
