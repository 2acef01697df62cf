// The control in real Qt widgets: real key clicks and mouse clicks into the
// widget, its arrangement in pixels, the focus, the wheel, errors raised
// inside Qt's event handling, the property system and accessibility.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <stdexcept>

#include "constituents.h"
#include "event_log.h"
#include "vek_text_widget_site.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/platform/property_store.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/value_text.h"
#include "vektext/runtime/error.h"

using vektext::qt::VekTextWidget;

namespace {

// A shown form with the control and a second widget to take the focus.
struct Form {
  explicit Form(VekTextWidget::Start start = VekTextWidget::Start::PlacedAnew) {
    box = new VekTextWidget(start, &window);
    box->move(10, 10);
    elsewhere = new QLineEdit(&window);
    elsewhere->move(10, 100);
    window.resize(400, 300);
    window.show();
  }
  bool activate() {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
  }
  // A number box of MaxLength 8 with `decimals` decimals showing `value`.
  void numberBox(int decimals, double value) {
    box->setMaxLength(8);
    box->setDecPlaces(decimals);
    box->setValue(value);
  }
  // A spinner from 0 to `max` stepping by `step`. (A spinner's MaxLength
  // follows its MaxValue; it needs room for the bound before it is set.)
  void spinner(double max, float step, bool wrap, double value) {
    box->setControlStyle(VekTextWidget::AsSpinner);
    box->setMaxLength(5);
    box->setMaxValue(max);
    box->setMinValue(0);
    box->setIncrement(step);
    box->setWrap(wrap);
    box->setValue(value);
  }
  QLineEdit* txt() const { return box->txtBox(); }
  // Text2 and UpDown1, which the widget draws itself, and their rectangles
  // in its pixels (empty while hidden).
  const vektext::qt::Drawn& text2() const { return dynamic_cast<const vektext::qt::Drawn&>(box->site().text2()); }
  const vektext::qt::QtUpDown& upDown1() const {
    return dynamic_cast<const vektext::qt::QtUpDown&>(box->site().upDown1());
  }
  QPoint upperHalf() const {
    const QRect pair = upDown1().shownRect();
    return {pair.left() + pair.width() / 2, pair.top() + pair.height() / 4};
  }
  QPoint lowerHalf() const {
    const QRect pair = upDown1().shownRect();
    return {pair.left() + pair.width() / 2, pair.top() + pair.height() * 3 / 4};
  }

  QWidget window;
  VekTextWidget* box;
  QLineEdit* elsewhere;
};

// One wheel event over `widget`, travelling as one from the mouse does: to
// the widget under the pointer, then up its parents while they ignore it.
// (Qt does not pass a synthesised wheel event on by itself.) The widget that
// took it, or nullptr.
QWidget* wheelOver(QWidget* widget, int delta) {
  const QPoint spot = widget->mapToGlobal(QPoint(5, 5));
  for (QWidget* target = widget; target; target = target->isWindow() ? nullptr : target->parentWidget()) {
    const QPointF local = target->mapFromGlobal(spot);
    QWheelEvent event(local, QPointF(spot), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    if (event.isAccepted()) return target;
  }
  return nullptr;
}

// The pixels of `image` in `outer` but outside `inner`, row by row.
QList<QRgb> ringOf(const QImage& image, const QRect& outer, const QRect& inner) {
  QList<QRgb> pixels;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = outer.top(); y <= outer.bottom(); ++y) {
    for (int x = outer.left(); x <= outer.right(); ++x) {
      if (!inner.contains(x, y)) pixels.append(argb.pixel(x, y));
    }
  }
  return pixels;
}

// The entry of TxtBox's context menu whose text starts with `label`, in a
// menu opened as a right click opens it (and closed again); nullptr if none.
QAction* menuEntry(QLineEdit* box, const QString& label) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box, &event);
  QMenu* menu = box->findChild<QMenu*>();
  if (!menu) return nullptr;
  menu->hide();
  menu->deleteLater();
  menu->setParent(nullptr);
  QAction* found = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text().section(QLatin1Char('\t'), 0, 0) == label) found = a;
  }
  return found;
}

void triggerMenuEntry(QLineEdit* box, const QString& label) {
  QAction* entry = menuEntry(box, label);
  QVERIFY2(entry, qPrintable(label));
  entry->trigger();
}

// The number the widget reports by its error signal during `call`; 0 for
// none. A call that raised instead fails the test.
int reportedNumberOf(vektext::qt::VekTextWidget& w, const std::function<void()>& call) {
  int reported = 0;
  const QMetaObject::Connection c = QObject::connect(
      &w, &vektext::qt::VekTextWidget::error, &w, [&](int number, const QString&) { reported = number; });
  try {
    call();
  } catch (...) {
    reported = -1;
  }
  QObject::disconnect(c);
  return reported;
}

// What the control holds, as a form would store it, with its text and caret.
QString stateOf(vektext::qt::VekTextWidget& w) {
  vektext::PropertyStore bag;
  w.control().WriteProperties(bag);
  QString text;
  for (const auto& [key, value] : bag.entries())
    text += QString::fromStdString(key + "=" + vektext::formatVariant(value) + " ");
  return text + QStringLiteral("caret=%1").arg(w.control().SelStart());
}

}  // namespace

class VekTextWidgetTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A digit typed into a number box, end to end: the four events in order,
  // the digit replacing the leading zero, the caret behind it.
  void typedDigitEndToEnd() {
    Form f;
    f.numberBox(2, 0);
    QCOMPARE(f.txt()->text(), QStringLiteral("0.00"));
    QCOMPARE(f.box->selStart(), 0);
    EventLog log(*f.box);
    QTest::keyClick(f.txt(), Qt::Key_7, Qt::NoModifier);
    QCOMPARE(log.lines, (QStringList{"KeyDown 55 0", "KeyPress 55", "Change", "KeyUp 55 0"}));
    QCOMPARE(f.txt()->text(), QStringLiteral("7.00"));
    QCOMPARE(f.box->selStart(), 1);
    QCOMPARE(f.box->value(), 7.0);
  }

  // A KeyPress slot that sets KeyAscii to 0 discards the key in every style.
  void cancelledKey_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<char>("key");
    QTest::newRow("text box") << int(VekTextWidget::AsTextBox) << 'a';
    QTest::newRow("number box") << int(VekTextWidget::AsNumBox) << '7';
    QTest::newRow("spinner") << int(VekTextWidget::AsSpinner) << '3';
  }
  void cancelledKey() {
    QFETCH(int, style);
    QFETCH(char, key);
    Form f;
    f.box->setControlStyle(style);
    const QString before = f.txt()->text();
    EventLog log(*f.box);
    connect(f.box, &VekTextWidget::keyPress, f.box, [](qint16& KeyAscii) { KeyAscii = 0; });
    QTest::keyClick(f.txt(), key);
    QCOMPARE(f.txt()->text(), before);
    QCOMPARE(log.count("Change"), 0);
    QCOMPARE(log.lines.size(), 3);  // KeyDown, KeyPress, KeyUp
  }

  // A KeyDown slot that clears KeyCode keeps the arrows from stepping.
  void clearedKeyCodeStopsArrows() {
    Form f;
    f.spinner(50, 1, false, 5);
    QTest::keyClick(f.txt(), Qt::Key_Up);
    QCOMPARE(f.box->value(), 6.0);
    connect(f.box, &VekTextWidget::keyDown, f.box, [](qint16& KeyCode, qint16&) { KeyCode = 0; });
    QTest::keyClick(f.txt(), Qt::Key_Up);
    QCOMPARE(f.box->value(), 6.0);
  }

  // Backspace, Delete and a digit over a selection in a number box showing
  // 12.50: the change processing repairs what the edit broke, as the
  // headless host does.
  void editingKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("Backspace at the end refills the decimal")
        << 5 << 0 << int(Qt::Key_Backspace) << "12.50" << 4;
    QTest::newRow("Backspace over the point is undone") << 3 << 0 << int(Qt::Key_Backspace) << "12.50" << 2;
    QTest::newRow("Backspace over everything is undone") << 0 << 5 << int(Qt::Key_Backspace) << "12.50" << 0;
    QTest::newRow("Delete of the first digit") << 0 << 0 << int(Qt::Key_Delete) << "2.50" << 0;
    QTest::newRow("Delete of the point is undone") << 2 << 0 << int(Qt::Key_Delete) << "12.50" << 2;
    QTest::newRow("a digit over a selection") << 1 << 3 << int(Qt::Key_9) << "192.50" << 2;
  }
  void editingKeys() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, caret);
    Form f;
    f.numberBox(2, 12.5);
    f.txt()->setSelection(start, length);
    if (length == 0) f.txt()->setCursorPosition(start);
    QTest::keyClick(f.txt(), static_cast<Qt::Key>(key));
    QCOMPARE(f.txt()->text(), text);
    QCOMPARE(f.box->selStart(), caret);
  }

  // The maximum length limits typing and pasting, never a program write.
  void typingLimit() {
    Form f;
    f.box->setControlStyle(VekTextWidget::AsTextBox);
    f.box->setText("");  // a text box keeps the text the number box showed
    f.box->setMaxLength(3);
    QTest::keyClicks(f.txt(), "abcd");
    QCOMPARE(f.txt()->text(), QStringLiteral("abc"));
    f.box->setText("abcdef");
    QCOMPARE(f.txt()->text(), QStringLiteral("abcdef"));
    f.box->setText("a");
    f.txt()->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("xyz");
    QTest::keyClick(f.txt(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.txt()->text(), QStringLiteral("axy"));
  }

  // Past the maximum length (a longer text written by the program), typing
  // does nothing, while a paste replaces the selection with what fits.
  void pasteCutToWhatFits_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    QTest::newRow("paste over a selection") << 0 << 1 << true << "23" << 1;
    QTest::newRow("paste over two characters keeps one") << 0 << 2 << true << "93" << 1;
    QTest::newRow("paste without a selection") << 3 << 0 << true << "123" << 0;
    QTest::newRow("typing over a selection") << 0 << 1 << false << "123" << 0;
  }
  void pasteCutToWhatFits() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, paste);
    QFETCH(QString, text);
    QFETCH(int, changes);
    Form f;
    f.box->setControlStyle(VekTextWidget::AsTextBox);
    f.box->setMaxLength(2);
    f.box->setText("123");
    if (length > 0) {
      f.txt()->setSelection(start, length);
    } else {
      f.txt()->setCursorPosition(start);
    }
    QGuiApplication::clipboard()->setText("9");
    EventLog log(*f.box);
    if (paste) {
      QTest::keyClick(f.txt(), Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClick(f.txt(), Qt::Key_9);
    }
    QCOMPARE(f.txt()->text(), text);
    QCOMPARE(log.count("Change"), changes);
  }

  // The keypad's decimal key types the point in the numeric styles, and so
  // does the comma key where the locale writes a decimal comma; in the text
  // box style both type what they show.
  void decimalKeys_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("KeyAscii");
    QTest::newRow("keypad point, number box") << 1 << int(Qt::Key_Period) << true << "."
                                              << "en_US" << 46;
    QTest::newRow("keypad comma, number box") << 1 << int(Qt::Key_Comma) << true << ","
                                              << "de_DE" << 46;
    QTest::newRow("keypad comma, spinner") << 2 << int(Qt::Key_Comma) << true << ","
                                           << "de_DE" << 46;
    QTest::newRow("keypad comma, text box") << 0 << int(Qt::Key_Comma) << true << ","
                                            << "de_DE" << 44;
    QTest::newRow("comma key, decimal comma, number box") << 1 << int(Qt::Key_Comma) << false << ","
                                                          << "de_DE" << 46;
    QTest::newRow("comma key, decimal point, number box") << 1 << int(Qt::Key_Comma) << false << ","
                                                          << "en_US" << 44;
    QTest::newRow("comma key, decimal comma, text box") << 0 << int(Qt::Key_Comma) << false << ","
                                                        << "de_DE" << 44;
  }
  void decimalKeys() {
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, keyText);
    QFETCH(QString, locale);
    QFETCH(int, KeyAscii);
    Form f;
    f.box->setLocale(QLocale(locale));
    f.box->setMaxLength(6);
    f.box->setDecPlaces(2);
    f.box->setMaxValue(999);
    f.box->setControlStyle(style);
    f.box->setValue(12);
    if (style == VekTextWidget::AsTextBox) f.box->setText("12");
    f.txt()->setCursorPosition(2);
    EventLog log(*f.box);
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, keyText);
    QApplication::sendEvent(f.txt(), &press);
    QCOMPARE(log.count(QStringLiteral("KeyPress %1").arg(KeyAscii)), 1);
    if (style == VekTextWidget::AsTextBox) QCOMPARE(f.txt()->text(), "12" + keyText);
    if (style != VekTextWidget::AsTextBox)
      QCOMPARE(f.box->selStart(), KeyAscii == 46 ? 3 : 2);  // past the point
  }

  // Ctrl+V raises its KeyPress (22) before it pastes, in every style: a
  // host that clears it cancels the paste; one that leaves it pastes.
  void pasteThroughItsKeyPress_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("text");
    QTest::newRow("text box, cancelled") << 0 << true << "12";
    QTest::newRow("text box") << 0 << false << "912";
    QTest::newRow("number box, cancelled") << 1 << true << "12";
    QTest::newRow("number box") << 1 << false << "912";
    QTest::newRow("spinner, cancelled") << 2 << true << "12";
  }
  void pasteThroughItsKeyPress() {
    QFETCH(int, style);
    QFETCH(bool, cancel);
    QFETCH(QString, text);
    Form f;
    f.box->setMaxValue(9999);
    f.box->setControlStyle(style);
    f.box->setValue(12);
    f.box->setText("12");
    f.txt()->setCursorPosition(0);
    QGuiApplication::clipboard()->setText("9");
    EventLog log(*f.box);
    connect(f.box, &VekTextWidget::keyPress, f.box, [cancel](qint16& KeyAscii) {
      if (cancel && KeyAscii == 22) KeyAscii = 0;
    });
    QTest::keyClick(f.txt(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.txt()->text(), text);
    // Right after V's KeyDown (Ctrl went down first), before anything the paste raises.
    QCOMPARE(log.lines.indexOf("KeyPress 22"), log.lines.indexOf("KeyDown 86 2") + 1);
    QCOMPARE(log.count("Change"), cancel ? 0 : 1);
  }

  // Undo and redo in every style, by key (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y
  // both redo, on every platform) and through the context menu: the text
  // before the user's action comes back through the change processing, so
  // Value follows it and Change is raised.
  void undoAndRedo_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("redoBy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("text box") << 0 << "ctrl+shift+z" << "x"
                              << "12"
                              << "x12";
    QTest::newRow("number box") << 1 << "ctrl+shift+z" << "7"
                                << "12"
                                << "712";
    QTest::newRow("spinner") << 2 << "ctrl+shift+z" << "7"
                             << "12"
                             << "712";
    QTest::newRow("text box, redo by Ctrl+Y") << 0 << "ctrl+y" << "x"
                                              << "12"
                                              << "x12";
    QTest::newRow("number box, redo by Ctrl+Y") << 1 << "ctrl+y" << "7"
                                                << "12"
                                                << "712";
    QTest::newRow("number box, by the menu") << 1 << "menu" << "7"
                                             << "12"
                                             << "712";
  }
  void undoAndRedo() {
    QFETCH(int, style);
    QFETCH(QString, redoBy);
    const bool byMenu = redoBy == "menu";
    QFETCH(QString, typed);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Form f;
    f.box->setMaxValue(9999);
    f.box->setControlStyle(style);
    f.box->setValue(12);
    f.box->setText("12");
    f.txt()->setCursorPosition(0);
    QTest::keyClicks(f.txt(), typed);
    QCOMPARE(f.txt()->text(), after);
    auto undo = [&](bool redo) {
      if (!byMenu) {
        if (!redo) {
          QTest::keyClick(f.txt(), Qt::Key_Z, Qt::ControlModifier);
        } else if (redoBy == "ctrl+y") {
          QTest::keyClick(f.txt(), Qt::Key_Y, Qt::ControlModifier);
        } else {
          QTest::keyClick(f.txt(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        return;
      }
      triggerMenuEntry(f.txt(), redo ? "&Redo" : "&Undo");
    };
    EventLog log(*f.box);
    undo(false);
    QCOMPARE(f.txt()->text(), before);
    if (style != VekTextWidget::AsTextBox) QCOMPARE(f.box->value(), before.toDouble());
    QCOMPARE(log.count("Change"), 1);
    undo(true);
    QCOMPARE(f.txt()->text(), after);
    if (style != VekTextWidget::AsTextBox) QCOMPARE(f.box->value(), after.toDouble());
    undo(true);  // nothing more to redo
    QCOMPARE(f.txt()->text(), after);
    // A program write forgets what the user did.
    f.box->setText("5");
    undo(false);
    QCOMPARE(f.txt()->text(), QStringLiteral("5"));
  }

  // The spinner's context menu steps it, unless it is locked.
  void spinnerMenuSteps() {
    Form f;
    f.spinner(50, 5, false, 10);
    triggerMenuEntry(f.txt(), "Step &up");
    QCOMPARE(f.box->value(), 15.0);
    triggerMenuEntry(f.txt(), "Step &down");
    QCOMPARE(f.box->value(), 10.0);
    f.box->setLocked(true);
    QVERIFY(!menuEntry(f.txt(), "Step &up")->isEnabled());
    f.box->setControlStyle(VekTextWidget::AsNumBox);
    QVERIFY(!menuEntry(f.txt(), "Step &up"));
  }

  // A program write of a different text notifies once and leaves the caret
  // at 0; an equal text notifies nothing.
  void programWrite() {
    Form f;
    f.box->setControlStyle(VekTextWidget::AsTextBox);
    EventLog log(*f.box);
    f.box->setText("hello");
    QCOMPARE(log.lines, QStringList{"Change"});
    QCOMPARE(f.txt()->cursorPosition(), 0);
    f.box->setText("hello");
    QCOMPARE(log.lines, QStringList{"Change"});
  }

  // A locked box raises its events and keeps its text.
  void lockedBox() {
    Form f;
    f.box->setControlStyle(VekTextWidget::AsTextBox);
    f.box->setText("ab");
    f.box->setLocked(true);
    EventLog log(*f.box);
    f.txt()->setCursorPosition(2);
    QTest::keyClick(f.txt(), 'c');
    QTest::keyClick(f.txt(), Qt::Key_Backspace);
    QTest::keyClick(f.txt(), Qt::Key_Left);
    QCOMPARE(f.txt()->text(), QStringLiteral("ab"));
    QCOMPARE(f.txt()->cursorPosition(), 1);
    QCOMPARE(log.count("Change"), 0);
    QCOMPARE(log.count("KeyPress 99"), 1);
  }

  // The spinner's arrows and up-down button, clamping or wrapping at the
  // bounds 0 and 10 with a step of 5.
  void spinnerSteps_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("result");
    QTest::newRow("up button") << false << 0.0 << "up button" << 5.0;
    QTest::newRow("down button") << false << 10.0 << "down button" << 5.0;
    QTest::newRow("up arrow") << false << 5.0 << "Up" << 10.0;
    QTest::newRow("down arrow") << false << 5.0 << "Down" << 0.0;
    QTest::newRow("up button clamps") << false << 10.0 << "up button" << 10.0;
    QTest::newRow("down arrow clamps") << false << 0.0 << "Down" << 0.0;
    QTest::newRow("up button wraps") << true << 10.0 << "up button" << 0.0;
    QTest::newRow("down button wraps") << true << 0.0 << "down button" << 10.0;
    QTest::newRow("up arrow wraps") << true << 10.0 << "Up" << 0.0;
  }
  void spinnerSteps() {
    QFETCH(bool, wrap);
    QFETCH(double, value);
    QFETCH(QString, action);
    QFETCH(double, result);
    Form f;
    f.spinner(10, 5, wrap, value);
    if (action == "up button") QTest::mouseClick(f.box, Qt::LeftButton, {}, f.upperHalf());
    if (action == "down button") QTest::mouseClick(f.box, Qt::LeftButton, {}, f.lowerHalf());
    if (action == "Up") QTest::keyClick(f.txt(), Qt::Key_Up);
    if (action == "Down") QTest::keyClick(f.txt(), Qt::Key_Down);
    QCOMPARE(f.box->value(), result);
    QCOMPARE(f.txt()->text(), QString::number(result));
  }

  // Held down, a half clicks at once, again after the initial delay, and
  // then repeatedly; the release stops it.
  void upDownRepeatsWhileHeld() {
    Form f;
    f.spinner(1000, 1, false, 0);
    QWidget* button = f.box;
    const int delay =
        button->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, button);
    QElapsedTimer held;
    held.start();
    QTest::mousePress(button, Qt::LeftButton, {}, f.upperHalf());
    QCOMPARE(f.box->value(), 1.0);
    QTest::qWait(delay / 2);
    if (held.elapsed() < delay) QCOMPARE(f.box->value(), 1.0);  // still within the initial delay
    QTRY_VERIFY_WITH_TIMEOUT(f.box->value() >= 4.0, 10000);
    QTest::mouseRelease(button, Qt::LeftButton, {}, f.upperHalf());
    const double released = f.box->value();
    QTest::qWait(delay);
    QCOMPARE(f.box->value(), released);
  }

  // ExitFocus when the focus goes to another widget of the form; a switch
  // to another window leaves the value alone.
  void focusExit_data() {
    QTest::addColumn<bool>("toOtherWindow");
    QTest::addColumn<QString>("text");
    QTest::newRow("to a widget of the form") << false << "100";
    QTest::newRow("to another window") << true << "500";
  }
  void focusExit() {
    QFETCH(bool, toOtherWindow);
    QFETCH(QString, text);
    Form f;
    f.spinner(100, 1, false, 5);
    f.box->setText("500");  // beyond MaxValue: the host may write it
    QVERIFY(f.activate());
    f.box->setFocus();
    QVERIFY(f.txt()->hasFocus());
    QWidget other;
    if (toOtherWindow) {
      other.show();
      other.activateWindow();
      QApplication::setActiveWindow(&other);
      QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
      f.elsewhere->setFocus();
    }
    QCOMPARE(f.txt()->text(), text);
  }

  // The constituents in pixels (96 dpi) for each style and border, cut to
  // the client area the border leaves. Twips: the control 2000 x 400. With
  // a sunken border the spinner is drawn as Fusion draws a spin box, whose
  // buttons and separator take the client area's right edge as well:
  // TxtBox's line edit ends where they begin.
  void arrangement_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("txtBox");
    QTest::addColumn<QRect>("upDown1");  // empty: hidden
    QTest::addColumn<QRect>("text2");
    QTest::newRow("spinner, no border") << 2 << 0 << 1 << QRect(0, 0, 133, 27) << QRect(0, 0, 116, 27)
                                        << QRect(119, 2, 13, 23) << QRect(116, 0, 15, 27);
    QTest::newRow("spinner, 3-D border") << 2 << 1 << 1 << QRect(2, 2, 129, 23) << QRect(2, 2, 116, 23)
                                         << QRect(118, 2, 13, 23) << QRect(118, 2, 13, 23);
    QTest::newRow("number box, no border")
        << 1 << 0 << 1 << QRect(0, 0, 133, 27) << QRect(0, 0, 133, 27) << QRect() << QRect();
    QTest::newRow("number box, 3-D border")
        << 1 << 1 << 1 << QRect(2, 2, 129, 23) << QRect(2, 2, 129, 23) << QRect() << QRect();
    QTest::newRow("text box, flat border")
        << 0 << 1 << 0 << QRect(1, 1, 131, 25) << QRect(1, 1, 129, 25) << QRect() << QRect();
  }
  void arrangement() {
    QFETCH(int, style);
    QFETCH(int, border);
    QFETCH(int, appearance);
    QFETCH(QRect, client);
    QFETCH(QRect, txtBox);
    QFETCH(QRect, upDown1);
    QFETCH(QRect, text2);
    Form f(VekTextWidget::Start::Bare);
    f.box->setTwipsSize(2000, 400);
    f.box->setAppearance(appearance);
    f.box->setBorderStyle(border);
    f.box->setControlStyle(style);
    QCOMPARE(f.box->size(), QSize(133, 27));
    QCOMPARE(f.box->contentsRect(), client);
    QCOMPARE(f.txt()->geometry(), txtBox);
    QCOMPARE(f.upDown1().shownRect(), upDown1);
    QCOMPARE(f.text2().shownRect(), text2);
  }

  // After any resize, whoever made it (a layout, the user, the program),
  // the control is arranged for its new size once the queued Paint ran:
  // TxtBox fills the client area's height, the button stands at its right
  // edge as high as the field, nothing lies outside the client area, and
  // no error is reported, down to sizes the arrangement does not fit.
  void layoutAfterResizes_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("appearance");
    QTest::newRow("spinner, no border") << 2 << 0 << 1;
    QTest::newRow("spinner, 3-D border") << 2 << 1 << 1;
    QTest::newRow("spinner, flat border") << 2 << 1 << 0;
    QTest::newRow("number box, 3-D border") << 1 << 1 << 1;
    QTest::newRow("text box, no border") << 0 << 0 << 1;
  }
  void layoutAfterResizes() {
    QFETCH(int, style);
    QFETCH(int, border);
    QFETCH(int, appearance);
    Form f;
    f.box->setMaxLength(6);
    f.box->setMaxValue(999);
    f.box->setControlStyle(style);
    f.box->setBorderStyle(border);
    f.box->setAppearance(appearance);
    f.box->setValue(42);
    if (style == VekTextWidget::AsTextBox) f.box->setText("42");
    EventLog log(*f.box);
    const QList<QSize> sizes = {{133, 27}, {300, 23}, {90, 60}, {500, 35}, {17, 4}, {0, 0}, {160, 24}};
    for (const QSize& size : sizes) {
      f.box->resize(size);
      QCoreApplication::processEvents();  // the Paint queued by the resize
      const QString at = QStringLiteral("at %1x%2").arg(size.width()).arg(size.height());
      const QRect client = f.box->contentsRect();
      QVERIFY2(client.contains(f.txt()->geometry()) || f.txt()->geometry().isEmpty(), qPrintable(at));
      if (size.width() < 20 || size.height() < 5) continue;  // below the least size: cut off, not arranged
      QCOMPARE(f.txt()->geometry().top(), client.top());
      QCOMPARE(f.txt()->geometry().height(), client.height());
      const QRect button = f.upDown1().shownRect();
      if (style != VekTextWidget::AsSpinner) {
        QVERIFY2(button.isEmpty(), qPrintable(at));
        QCOMPARE(f.txt()->geometry().right(), client.right() - (border == 0 ? 1 : 0));
        continue;
      }
      QVERIFY2(!button.isEmpty(), qPrintable(at));
      QVERIFY2(client.contains(button), qPrintable(at));
      QVERIFY2(client.right() - button.right() <= 2, qPrintable(at));
      QVERIFY2(f.upDown1().covers().left() > f.txt()->geometry().right(), qPrintable(at));
      QVERIFY2(button.height() >= client.height() - 5, qPrintable(at));
      QVERIFY2(client.contains(f.text2().shownRect()), qPrintable(at));
    }
    QCOMPARE(log.lines.filter(QStringLiteral("error")), QStringList());
    QCOMPARE(f.txt()->text(), QStringLiteral("42"));
  }

  // The control's frame is a line edit's: the same pixels as a QLineEdit
  // of the same size and palette draws around its field, both in a full
  // rendering and on the window after a keystroke repainted TxtBox.
  void borderIsDrawn() {
    Form f;
    f.numberBox(2, 0);
    f.box->setBorderStyle(1);
    f.box->setAppearance(1);
    QLineEdit reference;
    reference.setPalette(f.box->palette());
    reference.resize(f.box->size());
    const QRect whole(QPoint(0, 0), f.box->size());
    const QList<QRgb> expected = ringOf(reference.grab().toImage(), whole, f.box->contentsRect());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ringOf(f.box->grab().toImage(), whole, f.box->contentsRect()), expected);

    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.elsewhere->setFocus();  // the reference has no focus
    QTest::keyClick(f.txt(), Qt::Key_7);
    QCoreApplication::processEvents();
    const QImage shown = f.window.screen()->grabWindow(f.window.winId()).toImage();
    QVERIFY(!shown.isNull());
    const QRect onWindow = f.box->geometry();
    QCOMPARE(ringOf(shown, onWindow, f.box->contentsRect().translated(onWindow.topLeft())), expected);
  }

  // The frame follows the focus of TxtBox and the size: focused it differs,
  // unfocused again it is as before, and after a resize it is the frame of a
  // control made at that size.
  void frameFollowsFocusAndSize() {
    if (QApplication::style()->name() != QStringLiteral("fusion"))
      QSKIP("compares Fusion's frames, which mark the focus");
    Form f;
    QVERIFY(f.activate());
    f.elsewhere->setFocus();
    auto frameOf = [](VekTextWidget* box) {
      const QRect whole(QPoint(0, 0), box->size());
      return ringOf(box->grab().toImage(), whole, box->contentsRect());
    };
    const QList<QRgb> unfocused = frameOf(f.box);
    f.box->setFocus();
    QTRY_VERIFY(f.txt()->hasFocus());
    QVERIFY(frameOf(f.box) != unfocused);
    f.elsewhere->setFocus();
    QTRY_VERIFY(!f.txt()->hasFocus());
    QCOMPARE(frameOf(f.box), unfocused);

    const QSize before = f.box->size();
    f.box->setTwipsSize(3000, 600);
    auto* fresh = new VekTextWidget(&f.window);
    fresh->setTwipsSize(3000, 600);
    fresh->move(10, 150);
    fresh->show();
    QVERIFY(f.box->size() != before);
    QCOMPARE(frameOf(f.box), frameOf(fresh));
  }

  // Resize comes from Qt's resize; the twips follow the pixels.
  void qtResizeSendsResize() {
    Form f;
    f.box->setControlStyle(VekTextWidget::AsNumBox);
    f.box->resize(150, 30);
    QCOMPARE(f.box->twipsSize(), QSize(2250, 450));
    QCOMPARE(f.box->site().txtBox().width(), 2250 - 60);  // fixed single border: W - 60
  }

  // An error raised while the widget handles a Qt event reaches the error
  // signal; the application goes on and the control stays usable. A setter
  // refused inside a handler reports its own error and the key goes on.
  void errorsInsideHandlers_data() {
    QTest::addColumn<QString>("thrower");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a control error") << "Error" << 380 << "";
    QTest::newRow("another exception") << "runtime_error" << 5 << "";
    QTest::newRow("a refused setter") << "setter" << 6 << "a";
  }
  void errorsInsideHandlers() {
    QFETCH(QString, thrower);
    QFETCH(int, number);
    QFETCH(QString, typed);
    Form f;
    f.box->setControlStyle(VekTextWidget::AsTextBox);
    f.box->setText("");
    EventLog log(*f.box);
    bool armed = true;
    connect(f.box, &VekTextWidget::keyPress, f.box, [&](qint16&) {
      if (!armed) return;
      armed = false;
      if (thrower == "Error") throw vektext::Error(vektext::ErrorNumber::InvalidPropertyValue);
      if (thrower == "runtime_error") throw std::runtime_error("host failure");
      f.box->setMaxLength(100000);  // overflows a 16-bit length: refused, nothing raised
    });
    QTest::keyClick(f.txt(), 'a');
    QVERIFY2(log.lines[2].startsWith(QStringLiteral("error %1 ").arg(number)), qPrintable(log.lines[2]));
    QCOMPARE(log.lines.last(), QStringLiteral("KeyUp 65 0"));
    QCOMPARE(f.txt()->text(), typed);  // an error raised by the handler ends the key
    QTest::keyClick(f.txt(), 'b');
    QCOMPARE(f.txt()->text(), typed + "b");
  }

  // Nothing raises into Qt: a value a typed setter (or stepUp, or
  // setTwipsSize) refuses is reported with the control's number and leaves
  // the control as it was, so that a getter afterwards reads what it read
  // before. MaxLength -3 passes the conversion and is refused only by the
  // refresh, after the field took it.
  void refusedCallsReport_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("number");
    QTest::newRow("colour beyond 24 bits") << 0 << 380;
    QTest::newRow("MaxLength beyond 16 bits") << 1 << 6;
    QTest::newRow("alignment 3") << 2 << 380;
    QTest::newRow("negative size") << 3 << 380;
    QTest::newRow("border style 2") << 4 << 380;
    QTest::newRow("negative caret") << 5 << 380;
    QTest::newRow("NaN value") << 6 << 380;
    QTest::newRow("negative MaxLength") << 7 << 380;
    QTest::newRow("DecPlaces 32767") << 8 << 6;
  }
  void refusedCallsReport() {
    QFETCH(int, which);
    QFETCH(int, number);
    Form f;
    f.box->setDecPlaces(2);
    f.box->setValue(12.5);
    const std::function<void()> calls[] = {
        [&] { f.box->setBackColor(0x01000000u); }, [&] { f.box->setMaxLength(40000); },
        [&] { f.box->setAlignment(3); },           [&] { f.box->setTwipsSize(-1, 100); },
        [&] { f.box->setBorderStyle(2); },         [&] { f.box->setSelStart(-1); },
        [&] { f.box->setValue(std::nan("")); },    [&] { f.box->setMaxLength(-3); },
        [&] { f.box->setDecPlaces(32767); },
    };
    const QString before = stateOf(*f.box);
    const QSize size = f.box->twipsSize();
    QCOMPARE(reportedNumberOf(*f.box, calls[which]), number);
    QCOMPARE(stateOf(*f.box), before);
    QCOMPARE(f.box->twipsSize(), size);
    QCOMPARE(f.txt()->text(), QStringLiteral("12.50"));
    QCOMPARE(reportedNumberOf(*f.box, [&] { f.box->maxLength(); }), 0);  // no getter fails afterwards
  }

  // A setter connected to a Qt signal: a refused value is reported, the
  // program goes on.
  void setterConnectedToASignal() {
    Form f;
    QSpinBox lengths;
    lengths.setRange(-10, 100);
    connect(&lengths, &QSpinBox::valueChanged, f.box, &VekTextWidget::setMaxLength);
    EventLog log(*f.box);
    lengths.setValue(-3);
    QVERIFY(log.count(QStringLiteral("error 380 Invalid property value")) == 1);
    QCOMPARE(f.box->maxLength(), 14);
    lengths.setValue(8);
    QCOMPARE(f.box->maxLength(), 8);
  }

  // Every property of the control is a Qt property of the same name; writes
  // through the property system report errors instead of raising.
  void propertySystem() {
    Form f;
    const QMetaObject* meta = f.box->metaObject();
    for (const auto& p : vektext::vekText::properties()) {
      const int index = meta->indexOfProperty(p.name);
      QVERIFY2(index >= 0, p.name);
      QCOMPARE(meta->property(index).isWritable(), p.set != nullptr &&
                                                       std::string(p.name) != "HideSelection" &&
                                                       std::string(p.name) != "MultiLine");
    }
    const QMetaEnum styles = QMetaEnum::fromType<VekTextWidget::vekStyle>();
    QCOMPARE(styles.keyCount(), 3);
    QCOMPARE(QByteArray(styles.valueToKey(2)), QByteArray("AsSpinner"));
    QCOMPARE(QByteArray(QMetaEnum::fromType<VekTextWidget::vekBorderStyle>().valueToKey(1)),
             QByteArray("FixedSingle"));

    f.box->setProperty("Value", 42);
    QCOMPARE(f.box->property("Value").toDouble(), 42.0);
    QVERIFY(f.box->setProperty("Style", "AsSpinner"));
    QCOMPARE(f.box->controlStyle(), VekTextWidget::AsSpinner);
    EventLog log(*f.box);
    f.box->setProperty("BackColor", 0x01000000u);
    f.box->setProperty("MaxLength", 40000);
    QCOMPARE(log.lines, (QStringList{"error 380 Invalid property value", "error 6 Overflow"}));
  }

  // The first show queues one Paint; it runs from the event loop, not inside
  // show(). A host that sends Paint itself can switch it off.
  void paintOnFirstShow_data() {
    QTest::addColumn<bool>("paintOnShow");
    QTest::addColumn<QString>("text");
    QTest::newRow("queued by the first show") << true << "3.14";
    QTest::newRow("left to the host") << false << "";
  }
  void paintOnFirstShow() {
    QFETCH(bool, paintOnShow);
    QFETCH(QString, text);
    QWidget window;
    auto* box = new VekTextWidget(VekTextWidget::Start::Bare, &window);
    box->setAutoPaint(paintOnShow);
    vektext::headless::MemoryPropertyBag bag;
    bag.set("Style", std::int32_t{1});
    bag.set("MaxLength", std::int16_t{10});
    bag.set("DecPlaces", std::int16_t{2});
    bag.set("Value", 3.14159);
    box->control().ReadProperties(bag);
    window.show();
    QCOMPARE(box->txtBox()->text(), QString());  // not yet: Paint is queued
    QCoreApplication::processEvents();
    QCOMPARE(box->txtBox()->text(), text);
  }

  // The controls of a window share one watch of its exposure, however often
  // the window is shown again; a control deleted while shown leaves it, and
  // the next exposure reaches only those still there.
  void oneExposureWatchPerWindow() {
    QWidget window;
    window.resize(300, 100);
    VekTextWidget* boxes[3];
    for (int i = 0; i < 3; ++i) {
      boxes[i] = new VekTextWidget(&window);
      boxes[i]->setGeometry(10, 10 + 30 * i, 100, 24);
      boxes[i]->setValue(i);
    }
    auto watches = [&] {
      int n = 0;
      for (QObject* child : window.windowHandle()->children())
        n += dynamic_cast<vektext::qt::ExposureWatch*>(child) != nullptr;
      return n;
    };
    for (int round = 0; round < 3; ++round) {
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCoreApplication::processEvents();
      QCOMPARE(watches(), 1);
      window.hide();
    }
    delete boxes[1];
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(watches(), 1);
    QCOMPARE(boxes[2]->txtBox()->text(), QStringLiteral("2"));
  }

  // The wheel steps a spinner that has the focus, once per notch, and no
  // other control.
  void wheel_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<double>("value");
    QTest::newRow("one notch up") << 2 << true << false << QList<int>{120} << 6.0;
    QTest::newRow("two notches down") << 2 << true << false << QList<int>{-240} << 3.0;
    QTest::newRow("half notches add up") << 2 << true << false << QList<int>{60, 60} << 6.0;
    QTest::newRow("spinner without the focus") << 2 << false << false << QList<int>{120} << 5.0;
    QTest::newRow("number box") << 1 << true << false << QList<int>{120} << 5.0;
    QTest::newRow("locked spinner") << 2 << true << true << QList<int>{120} << 5.0;
  }
  void wheel() {
    QFETCH(int, style);
    QFETCH(bool, focused);
    QFETCH(bool, locked);
    QFETCH(QList<int>, deltas);
    QFETCH(double, value);
    Form f;
    f.spinner(50, 1, false, 5);
    f.box->setControlStyle(style);
    f.box->setLocked(locked);
    QVERIFY(f.activate());
    (focused ? static_cast<QWidget*>(f.box) : f.elsewhere)->setFocus();
    for (int delta : deltas) wheelOver(f.txt(), delta);
    QCOMPARE(f.box->value(), value);
  }

  // Colours: system colours through the palette, again when it changes.
  void colours() {
    Form f;
    f.box->setBackColor(0x8000000Fu);  // button face
    f.box->setForeColor(0x0000FFu);    // red
    QCOMPARE(f.txt()->palette().color(QPalette::Base), f.box->palette().color(QPalette::Button));
    QCOMPARE(f.txt()->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    QPalette green = f.box->palette();
    green.setColor(QPalette::Button, Qt::green);
    f.box->setPalette(green);
    QCOMPARE(f.txt()->palette().color(QPalette::Base), QColor(Qt::green));
    QCOMPARE(f.box->resolvedColour(0x8000000Fu), QColor(Qt::green));
  }

  void font() {
    Form f;
    QFont serif(QStringLiteral("Serif"));
    serif.setPointSizeF(12);
    serif.setBold(true);
    QVERIFY(f.box->setProperty("Font", serif));
    QCOMPARE(f.txt()->font().family(), QStringLiteral("Serif"));
    QVERIFY(f.txt()->font().bold());
    const vektext::FontRef font = f.box->control().Font();
    QCOMPARE(font->name, std::string("Serif"));
    QCOMPARE(font->size, 12.0);
    QCOMPARE(font->weight, std::int16_t{700});
  }

  // Focus by the keyboard: in the numeric styles the caret goes to the start
  // with nothing selected (typing inserts, it does not replace a
  // selection); a text box selects its text as a line edit does.
  void focusByKeyboard_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("selected");
    QTest::newRow("spinner, Tab") << int(VekTextWidget::AsSpinner) << false << false;
    QTest::newRow("number box, Backtab") << int(VekTextWidget::AsNumBox) << true << false;
    QTest::newRow("text box, Tab") << int(VekTextWidget::AsTextBox) << false << true;
  }
  void focusByKeyboard() {
    QFETCH(int, style);
    QFETCH(bool, backwards);
    QFETCH(bool, selected);
    Form f;
    if (style == VekTextWidget::AsSpinner) {
      f.spinner(100, 1, false, 14);
    } else {
      f.box->setControlStyle(style);
      f.box->setValue(14);
      f.box->setText(QStringLiteral("14"));
    }
    QVERIFY(f.activate());
    f.elsewhere->setFocus();
    QTest::keyClick(f.elsewhere, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(f.txt()->hasFocus());
    QCOMPARE(f.txt()->hasSelectedText(), selected);
    if (!selected) QCOMPARE(f.txt()->cursorPosition(), 0);
  }

  // The locale's decimal separator on show, opt-in: the display and what
  // assistive tools read change; the control's text, Value and events keep
  // the point; typing or pasting either separator types the point.
  void localeDecimalPoint_data() {
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German, the point") << false << "4.25";
    QTest::newRow("German, the locale's comma") << true << "4,25";
  }
  void localeDecimalPoint() {
    QFETCH(bool, option);
    QFETCH(QString, shown);
    Form f;
    f.box->setLocale(QLocale(QLocale::German, QLocale::Germany));
    f.box->setLocaleDecimalPoint(option);
    f.numberBox(2, 4.25);
    QCOMPARE(f.txt()->text(), shown);
    QCOMPARE(f.box->text(), QStringLiteral("4.25"));
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(f.txt());
    QCOMPARE(focused->text(QAccessible::Value), shown);
    // The comma key and the point key both type the point.
    for (const QString& key : {QStringLiteral(","), QStringLiteral(".")}) {
      f.box->setValue(0);
      f.txt()->setCursorPosition(0);
      QTest::keyClicks(f.txt(), QStringLiteral("1") + key + QStringLiteral("5"));
      QCOMPARE(f.box->value(), 1.5);
      QCOMPARE(f.box->text(), QStringLiteral("1.50"));
    }
    if (!option) return;
    // A paste of what is shown, and a copy of it.
    QGuiApplication::clipboard()->setText(QStringLiteral("7,5"));
    f.txt()->selectAll();
    f.txt()->setFocus();
    QTest::keyClick(f.txt(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.box->value(), 7.5);
    QCOMPARE(f.txt()->text(), QStringLiteral("7,50"));
    f.txt()->selectAll();
    QTest::keyClick(f.txt(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7,50"));
    // Off again: the point on show.
    f.box->setLocaleDecimalPoint(false);
    QCOMPARE(f.txt()->text(), QStringLiteral("7.50"));
  }

  // Stored values through readProperties, converted by the one conversion
  // the Qt hosts share (its table: tests/qtcommon/tst_stored_values.cpp).
  void storedValues_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("MaxValue 3e9 as qlonglong") << "MaxValue" << QVariant(qlonglong{3000000000LL}) << QVariant(3e9);
    QTest::newRow("MaxValue 2^32 - 1 as uint") << "MaxValue" << QVariant(4294967295u) << QVariant(4294967295.0);
    QTest::newRow("MinValue -2^31 - 1") << "MinValue" << QVariant(qlonglong{-2147483649LL})
                                       << QVariant(-2147483649.0);
    QTest::newRow("BackColor 0x80000005 as qlonglong")
        << "BackColor" << QVariant(qlonglong{0x80000005LL}) << QVariant(0x80000005u);
    QTest::newRow("ForeColor 0x80000008 as uint") << "ForeColor" << QVariant(0x80000008u) << QVariant(0x80000008u);
  }
  void storedValues() {
    QFETCH(QString, key);
    QFETCH(QVariant, given);
    QFETCH(QVariant, read);
    Form f;
    f.box->readProperties({{"Style", 1}, {key, given}});
    QCOMPARE(f.box->property(key.toLatin1().constData()), read);
  }
};

QTEST_MAIN(VekTextWidgetTest)
#include "tst_vek_text_widget.moc"
