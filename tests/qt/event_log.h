/*
 * Collects the signals a VekTextWidget emits as text in `lines`, so a test can check which fired,
 * in what order and how often. Each handler is tied to `w` as its context, so it stops when the
 * widget is destroyed. It captures `this`, so the log must outlive any emission from `w`.
 */
#pragma once
// Records what a host connected to a VekTextWidget observes, one line per
// signal: "Change", "KeyDown 55 0", "KeyPress 55", "MouseUp 1 0", "error 380 ...".

#include <QObject>
#include <QStringList>

#include "vektext/qt/vek_text_widget.h"

class EventLog {
 public:
  explicit EventLog(vektext::qt::VekTextWidget& w) {
    using W = vektext::qt::VekTextWidget;
    QObject::connect(&w, &W::change, &w, [this] { lines << "Change"; });
    QObject::connect(&w, &W::click, &w, [this] { lines << "Click"; });
    QObject::connect(&w, &W::dblClick, &w, [this] { lines << "DblClick"; });
    QObject::connect(&w, &W::keyDown, &w, [this](qint16& code, qint16& shift) {
      lines << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    });
    QObject::connect(&w, &W::keyPress, &w,
                     [this](qint16& ascii) { lines << QStringLiteral("KeyPress %1").arg(ascii); });
    QObject::connect(&w, &W::keyUp, &w, [this](qint16& code, qint16& shift) {
      lines << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
    });
    // The pointer coordinates are dropped; only button and shift reach the line, and mouseMove is
    // not recorded at all.
    QObject::connect(&w, &W::mouseDown, &w, [this](qint16& b, qint16& s, float&, float&) {
      lines << QStringLiteral("MouseDown %1 %2").arg(b).arg(s);
    });
    QObject::connect(&w, &W::mouseUp, &w, [this](qint16& b, qint16& s, float&, float&) {
      lines << QStringLiteral("MouseUp %1 %2").arg(b).arg(s);
    });
    QObject::connect(&w, &W::error, &w, [this](int number, const QString& description) {
      lines << QStringLiteral("error %1 %2").arg(number).arg(description);
    });
  }
  // Counts exact whole-line matches, e.g. two edits give count("Change") == 2, while a bare
  // "KeyDown" matches no "KeyDown 55 0" line.
  qsizetype count(const QString& line) const { return lines.count(line); }
  QStringList lines;
};
