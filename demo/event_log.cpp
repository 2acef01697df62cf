/*
 * Shows a read-only, fixed-font log of what each watched widget reports. watch connects every
 * event signal of one widget, along with its propertyChanged and error signals, to a lambda that
 * formats one line starting with the given name and hands it to addLine.
 */
#include "event_log.h"

#include <QFontDatabase>

#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/number_text.h"
#include "vektext/runtime/value_text.h"

namespace vektext::demo {
namespace {

// Appends " Name=value" for a 16-bit argument.
QString arg(const char* name, qint16 v) {
  return QStringLiteral(" %1=%2").arg(QLatin1String(name)).arg(v);
}
// A float goes through singleText, the runtime's text for a single, not through Qt's own float
// formatting.
QString arg(const char* name, float v) {
  return QStringLiteral(" %1=%2").arg(QLatin1String(name), QString::fromStdString(singleText(v)));
}

}  // namespace

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setMaximumBlockCount(5000);  // a long session keeps the newest lines
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setObjectName(QStringLiteral("eventLog"));
}

void EventLog::addLine(const QString& line) {
  appendPlainText(line);
}

void EventLog::watch(qt::VekTextWidget* w, const QString& name) {
  // The prefix is captured by value in each lambda, and this is the context of every connection,
  // so they are dropped when the log is destroyed.
  const QString p = name + QStringLiteral(": ");
  using W = qt::VekTextWidget;
  connect(w, &W::change, this, [=, this] { addLine(p + "event Change"); });
  connect(w, &W::click, this, [=, this] { addLine(p + "event Click"); });
  connect(w, &W::dblClick, this, [=, this] { addLine(p + "event DblClick"); });
  connect(w, &W::keyDown, this, [=, this](qint16& code, qint16& shift) {
    addLine(p + "event KeyDown" + arg("KeyCode", code) + arg("Shift", shift));
  });
  connect(w, &W::keyPress, this,
          [=, this](qint16& ascii) { addLine(p + "event KeyPress" + arg("KeyAscii", ascii)); });
  connect(w, &W::keyUp, this, [=, this](qint16& code, qint16& shift) {
    addLine(p + "event KeyUp" + arg("KeyCode", code) + arg("Shift", shift));
  });
  // Builds one handler per mouse event; the event name it captures is a string literal, so the
  // pointer stays valid.
  auto mouse = [=, this](const char* event) {
    return [=, this](qint16& button, qint16& shift, float& x, float& y) {
      addLine(p + "event " + event + arg("Button", button) + arg("Shift", shift) + arg("X", x) + arg("Y", y));
    };
  };
  connect(w, &W::mouseDown, this, mouse("MouseDown"));
  connect(w, &W::mouseMove, this, mouse("MouseMove"));
  connect(w, &W::mouseUp, this, mouse("MouseUp"));
  connect(w, &W::propertyChanged, this,
          [=, this](const QString& property) { addLine(p + "changed " + property); });
  connect(w, &W::error, this, [=, this](int number, const QString& description) {
    addLine(p + QStringLiteral("error %1 %2").arg(number).arg(description));
  });
}

}  // namespace vektext::demo
