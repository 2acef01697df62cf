// The control in Qt Quick: QML declarations in a QQuickView offscreen, real
// key, mouse and wheel events through the window, the events as QML sees
// them, declared values, errors, layout, looks beside Qt Quick Controls and
// accessibility. Run once per style (CTest runs it in Basic and in Fusion).

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "txt_box.h"
#include "vek_text_item.h"
#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"
#include "vektext/platform/key_codes.h"
#include "vektext/runtime/error.h"

using vektext::qml::VekTextItem;

namespace {

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A form declared in QML: `body` inside an Item that keeps a trail of what
// its handlers note, beside a TextField to take the focus.
class Form {
 public:
  explicit Form(const QString& body) {
    view.engine()->addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));
    QObject::connect(view.engine(), &QQmlEngine::warnings, view.engine(),
                     [this](const QList<QQmlError>& list) {
                       for (const QQmlError& e : list) warnings << e.toString();
                     });
    QQmlComponent component(view.engine());
    component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport VekText\n"
                                 "Item {\n  width: 400; height: 300\n  property string trail: \"\"\n"
                                 "  function note(s) { trail = trail ? trail + \" \" + s : s }\n"
                                 "  TextField { objectName: \"elsewhere\"; x: 10; y: 250 }\n") +
                          body.toUtf8() + "\n}\n",
                      QUrl(QStringLiteral("file:///form.qml")));
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
      errors = component.errorString();
      return;
    }
    root->setParentItem(view.contentItem());
    view.resize(400, 300);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) errors = QStringLiteral("not exposed");
    settle();
  }

  VekTextItem* box(const char* name = "box") const {
    return root->findChild<VekTextItem*>(QLatin1String(name));
  }
  QQuickItem* item(const char* name) const { return root->findChild<QQuickItem*>(QLatin1String(name)); }
  QString trail() const { return root->property("trail").toString(); }
  void clearTrail() { root->setProperty("trail", QString()); }
  // Runs JavaScript in the form's scope (assignments after completion).
  QVariant run(const QString& script) {
    QQmlExpression expression(QQmlEngine::contextForObject(root.get()), root.get(), script);
    const QVariant result = expression.evaluate();
    if (expression.hasError()) warnings << expression.error().toString();
    return result;
  }
  void focus(const char* name = "box") {
    item(name)->forceActiveFocus();
    settle();
  }
  void key(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &press);
    QCoreApplication::sendEvent(&view, &release);
  }
  void typeText(const QString& text) {
    for (QChar c : text) QTest::keyClick(&view, c.toLatin1());
  }
  // A click through the window at a point of `item`.
  void click(QQuickItem* target, QPointF at) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
  }

  QQuickView view;
  std::unique_ptr<QQuickItem> root;
  QString errors;
  QStringList warnings;
};

// The same keys on the headless host: the text and value they leave.
struct Headless {
  vektext::headless::HeadlessHost host;
  vektext::vekText control{host};
  Headless() { control.InitProperties(); }
};

// Keys in a row of cases: a character types itself; these names press keys.
struct NamedKey {
  const char* name;
  Qt::Key qt;
  std::int16_t code;
};
constexpr NamedKey kKeys[] = {
    {"BS", Qt::Key_Backspace, vektext::keys::Backspace},
    {"Del", Qt::Key_Delete, vektext::keys::Delete},
    {"Left", Qt::Key_Left, vektext::keys::Left},
    {"Right", Qt::Key_Right, vektext::keys::Right},
    {"Home", Qt::Key_Home, vektext::keys::Home},
    {"End", Qt::Key_End, vektext::keys::End},
    {"Up", Qt::Key_Up, vektext::keys::Up},
    {"Down", Qt::Key_Down, vektext::keys::Down},
};

void press(Form& form, Headless& headless, const QString& step) {
  for (const NamedKey& k : kKeys) {
    if (step == QLatin1String(k.name)) {
      form.key(k.qt, {}, k.qt == Qt::Key_Backspace ? QStringLiteral("\b") : QString());
      headless.host.key(k.code);
      return;
    }
  }
  form.typeText(step);
  headless.host.type(step.toStdString());
}

}  // namespace

class VekTextItemTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The Overview's typed digit: a number box of MaxLength 8 with two
  // decimals showing 0.00, the caret at 0, the key 7 from the keyboard.
  void typedDigitEndToEnd() {
    Form form(
        QStringLiteral("VekText { objectName: \"box\"; maxLength: 8; decPlaces: 2\n"
                       "  onKeyDown: (e) => note(\"KeyDown:\" + e.keyCode + \":\" + e.shift)\n"
                       "  onKeyPress: (e) => note(\"KeyPress:\" + e.keyAscii)\n"
                       "  onKeyUp: (e) => note(\"KeyUp:\" + e.keyCode)\n"
                       "  onChange: note(\"Change:\" + text + \":\" + value) }"));
    QVERIFY2(form.errors.isEmpty(), qPrintable(form.errors));
    form.focus();
    form.clearTrail();
    QTest::keyClick(&form.view, '7');
    QCOMPARE(form.trail(), QStringLiteral("KeyDown:55:0 KeyPress:55 Change:7.00:7 KeyUp:55"));
    QCOMPARE(form.box()->text(), QStringLiteral("7.00"));
    QCOMPARE(form.box()->selStart(), 1);
    QVERIFY(form.warnings.isEmpty());
  }

  // A handler changes the event's fields and the control goes on with them.
  void handlersChangeArguments_data() {
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("errors");
    QTest::newRow("KeyAscii 0 cancels a digit")
        << "onKeyPress: (e) => { if (e.keyAscii === 53) e.keyAscii = 0 }"
        << "152"
        << "12"
        << "";
    QTest::newRow("KeyAscii changed types another character")
        << "style: VekText.AsTextBox; onKeyPress: (e) => { if (e.keyAscii === 97) e.keyAscii = 66 }"
        << "ab"
        << "Bb"
        << "";
    QTest::newRow("KeyCode 0 stops the arrows") << "style: VekText.AsSpinner; maxValue: 10; value: 4; "
                                                   "onKeyDown: (e) => { if (e.keyCode === 38) e.keyCode = 0 }"
                                                << "Up"
                                                << "4"
                                                << "";
    QTest::newRow("a KeyAscii beyond 16 bits is an overflow") << "onKeyPress: (e) => e.keyAscii = 70000"
                                                              << "1"
                                                              << "0"
                                                              << "6";
    QTest::newRow("a handler's own JavaScript error stays in the engine")
        << "onKeyPress: (e) => { undefinedFunction() }"
        << "3"
        << "3"
        << "";
  }
  void handlersChangeArguments() {
    QFETCH(QString, declaration);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, errors);
    Form form(QStringLiteral("VekText { objectName: \"box\"; %1\n"
                             "  onError: (number, description) => note(number) }")
                  .arg(declaration));
    QVERIFY2(form.errors.isEmpty(), qPrintable(form.errors));
    form.focus();
    if (declaration.contains(QLatin1String("undefinedFunction")))
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ReferenceError")));
    form.key(Qt::Key_Home);
    if (keys == QLatin1String("Up")) {
      form.key(Qt::Key_Up);
    } else {
      form.typeText(keys);
    }
    QCOMPARE(form.box()->text(), text);
    QCOMPARE(form.trail(), errors);
  }

  // Edits of the numeric styles, key by key from the keyboard, leave what
  // the same keys leave on the headless host (repairs included).
  void editsAsTheHeadlessHost_data() {
    QTest::addColumn<QString>("declaration");  // also run as setters on the headless control
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("Backspace over the point")
        << "decPlaces: 2; value: 12.34" << QStringList{"End", "Left", "Left", "BS", "BS"};
    QTest::newRow("Backspace at the start") << "decPlaces: 2; value: 5" << QStringList{"Home", "BS", "9"};
    QTest::newRow("Delete in the decimals")
        << "decPlaces: 2; value: 1.25" << QStringList{"End", "Left", "Del", "7"};
    QTest::newRow("more digits than MaxLength leaves")
        << "maxLength: 5; decPlaces: 1; value: 0" << QStringList{"Home", "1", "2", "3", "4", "5", "6"};
    QTest::newRow("a second point") << "decPlaces: 2" << QStringList{"Home", "3", ".", "1", ".", "2"};
    QTest::newRow("spinner keys wrap")
        << "style: VekText.AsSpinner; maxLength: 2; maxValue: 10; wrap: true; value: 9"
        << QStringList{"Up", "Up", "Down", "Down", "Down"};
    QTest::newRow("spinner keys clamp")
        << "style: VekText.AsSpinner; maxLength: 2; maxValue: 10; value: 9" << QStringList{"Up", "Up", "Up"};
  }
  void editsAsTheHeadlessHost() {
    QFETCH(QString, declaration);
    QFETCH(QStringList, steps);
    Form form(QStringLiteral("VekText { objectName: \"box\"; %1 }").arg(declaration));
    QVERIFY2(form.errors.isEmpty(), qPrintable(form.errors));
    // The headless control gets the same values as a form load.
    Headless headless;
    {
      vektext::headless::MemoryPropertyBag bag;
      form.box()->control().WriteProperties(bag);
      headless.control.ReadProperties(bag);
      headless.control.Paint();
      headless.host.caret(form.box()->selStart());
    }
    QCOMPARE(form.box()->text().toStdString(), headless.control.Text());
    form.focus();
    for (const QString& step : steps) press(form, headless, step);
    QCOMPARE(form.box()->text().toStdString(), headless.control.Text());
    QCOMPARE(form.box()->value(), headless.control.Value());
    QCOMPARE(form.box()->selStart(), headless.control.SelStart());
  }

  // The clipboard and undo keys act after their KeyPress, through the same
  // edits as typing: a handler clearing the code cancels them.
  void clipboardAndUndoKeys_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("keys");  // a character types itself; ^X is Ctrl+X, ~Z Ctrl+Shift+Z
    QTest::addColumn<QString>("text");
    QTest::newRow("undo takes back a typing") << ""
                                              << "ab^Z"
                                              << "a";
    QTest::newRow("undo twice, redo once") << ""
                                           << "ab^Z^Z^Y"
                                           << "a";
    QTest::newRow("redo by Ctrl+Shift+Z") << ""
                                          << "ab^Z^Z~Z"
                                          << "a";
    QTest::newRow("cut and paste") << ""
                                   << "abc^A^X^V^V"
                                   << "abcabc";
    QTest::newRow("a paste cancelled by its KeyPress")
        << "onKeyPress: (e) => { if (e.keyAscii === 22) e.keyAscii = 0 }"
        << "ab^A^C^V^V"
        << "ab";
  }
  void clipboardAndUndoKeys() {
    QFETCH(QString, handler);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Form form(QStringLiteral("VekText { objectName: \"box\"; style: VekText.AsTextBox; %1 }").arg(handler));
    form.focus();
    for (qsizetype i = 0; i < keys.size(); ++i) {
      if (keys.at(i) == QLatin1Char('^') || keys.at(i) == QLatin1Char('~')) {
        const Qt::KeyboardModifiers held =
            keys.at(i) == QLatin1Char('~') ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        const QChar letter = keys.at(++i);
        const auto code = QString(QChar(letter.unicode() - 'A' + 1));
        form.key(Qt::Key_A + (letter.unicode() - 'A'), held, code);
      } else {
        form.typeText(QString(keys.at(i)));
      }
    }
    QCOMPARE(form.box()->text(), text);
  }

  // The button pair, clicked through the window: a step per click, wrapping
  // or stopping at the bounds; held down, it repeats.
  void spinnerButtons_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("clicks");  // u up, d down
    QTest::addColumn<double>("value");
    QTest::newRow("up past the top wraps") << 9.0 << true << "uu" << 0.0;
    QTest::newRow("down past the bottom wraps") << 1.0 << true << "ddd" << 9.0;
    QTest::newRow("up past the top stays") << 9.0 << false << "uuu" << 10.0;
    QTest::newRow("down past the bottom stays") << 1.0 << false << "ddd" << 0.0;
    QTest::newRow("down and up") << 9.0 << false << "ddu" << 8.0;
  }
  void spinnerButtons() {
    QFETCH(double, start);
    QFETCH(bool, wrap);
    QFETCH(QString, clicks);
    QFETCH(double, value);
    Form form(QStringLiteral("VekText { objectName: \"box\"; style: VekText.AsSpinner; maxLength: 2; "
                             "maxValue: 10; value: %1; wrap: %2 }")
                  .arg(start)
                  .arg(wrap ? "true" : "false"));
    QQuickItem* pair = form.box()->upDown1();
    QVERIFY(pair && pair->isVisible());
    for (QChar c : clicks) {
      form.click(pair, QPointF(pair->width() / 2,
                               c == QLatin1Char('u') ? pair->height() / 4 : pair->height() * 3 / 4));
    }
    QCOMPARE(form.box()->value(), value);
  }
  void heldButtonRepeats() {
    Form form(QStringLiteral(
        "VekText { objectName: \"box\"; style: VekText.AsSpinner; maxLength: 3; maxValue: 500 }"));
    QQuickItem* pair = form.box()->upDown1();
    const QPoint upper = pair->mapToScene(QPointF(pair->width() / 2, pair->height() / 4)).toPoint();
    QTest::mousePress(&form.view, Qt::LeftButton, {}, upper);
    QCOMPARE(form.box()->value(), 1.0);  // the press itself clicks
    QTRY_VERIFY_WITH_TIMEOUT(form.box()->value() >= 3, 10000);
    QTest::mouseRelease(&form.view, Qt::LeftButton, {}, upper);
    const double released = form.box()->value();
    QTest::qWait(400);  // longer than a repeat: none comes once released
    QCOMPARE(form.box()->value(), released);
  }

  // The focus leaving the control brings a spinner's value back within its
  // bounds, and editing is finished once.
  void focusExit() {
    Form form(
        QStringLiteral("VekText { id: box; objectName: \"box\"; style: VekText.AsSpinner; maxLength: 2; "
                       "maxValue: 10; minValue: 1\n"
                       "  onEditingFinished: note(\"finished:\" + value) }"));
    form.focus();
    form.run(QStringLiteral("box.text = \"15\""));
    QCOMPARE(form.box()->value(), 15.0);
    form.focus("elsewhere");
    QCOMPARE(form.box()->value(), 10.0);
    QCOMPARE(form.trail(), QStringLiteral("finished:10"));
  }

  // The text box's mouse events reach the host for every button, a left
  // click as a Click; a press on the frame puts the focus in the text box and
  // raises nothing.
  void mouseOnTheBoxAndTheFrame() {
    Form form(
        QStringLiteral("VekText { objectName: \"box\"; width: 120; height: 30\n"
                       "  onClick: note(\"Click\")\n"
                       "  onMouseDown: (e) => note(\"MouseDown:\" + e.button)\n"
                       "  onMouseUp: (e) => note(\"MouseUp:\" + e.button) }"));
    form.click(form.box(), QPointF(1, 15));
    QVERIFY(form.box()->txtBox()->hasActiveFocus());
    QCOMPARE(form.trail(), QString());
    QQuickItem* txt = form.box()->txtBox();
    form.click(txt, QPointF(20, 10));
    QTest::mouseClick(&form.view, Qt::RightButton, {}, txt->mapToScene(QPointF(30, 10)).toPoint());
    QCOMPARE(form.trail(), QStringLiteral("MouseDown:1 MouseUp:1 Click MouseDown:2 MouseUp:2"));
  }

  // After every change of size the constituents stand inside the control,
  // the button at its right edge, for each style and border; no size gives an error.
  void layoutAfterResizes_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("border");
    for (int style : {0, 1, 2}) {
      for (int border : {0, 1}) {
        QTest::addRow("style %d border %d", style, border) << style << border;
      }
    }
  }
  void layoutAfterResizes() {
    QFETCH(int, style);
    QFETCH(int, border);
    Form form(QStringLiteral("VekText { objectName: \"box\"; style: %1; borderStyle: %2\n"
                             "  onError: (number) => note(number) }")
                  .arg(style)
                  .arg(border));
    VekTextItem* box = form.box();
    for (const QSizeF size :
         {QSizeF(200, 30), QSizeF(90, 60), QSizeF(300, 22), QSizeF(12, 4), QSizeF(150, 28)}) {
      box->setSize(size);
      settle();
      // Inside the control (a constituent cut to nothing is nowhere).
      const QRectF bounds(0, 0, size.width(), size.height());
      auto inside = [&](const QQuickItem* item) {
        const QRectF r(item->position(), item->size());
        return r.isEmpty() || bounds.contains(r);
      };
      QQuickItem* txt = box->txtBox();
      QVERIFY(inside(txt));
      QQuickItem* pair = box->upDown1();
      if (style == VekTextItem::AsSpinner) {
        QVERIFY(pair && pair->isVisible());
        QVERIFY(inside(pair));
        if (size.width() >= 30) {
          // At the right edge: inside the frame, or 25 twips from the edge without one.
          QVERIFY(std::abs(pair->x() + pair->width() - (size.width() - 2)) <= 0.5);
          QVERIFY(txt->x() + txt->width() <= pair->x());
          QCOMPARE(txt->height(), size.height() - 2 * (border ? 2 : 0));
        }
      } else {
        QVERIFY(!pair || !pair->isVisible());
      }
    }
    QCOMPARE(form.trail(), QString());
  }

  // Paint follows a burst of size changes once, from the event loop. (With
  // DecPlaces at 32767 every Paint overflows: each one is an error. The
  // control's own setter keeps the field it took before its refresh failed;
  // the item's refuses the value whole.)
  void paintAfterResizesIsQueuedAndCoalesced() {
    Form form(QStringLiteral("VekText { id: box; objectName: \"box\"; onError: (number) => note(number) }"));
    form.run(QStringLiteral("box.readProperties({DecPlaces: 32767})"));
    settle();
    QCOMPARE(form.trail(), QStringLiteral("6"));
    QCOMPARE(form.box()->decPlaces(), 0);
    try {
      form.box()->control().setDecPlaces(std::int32_t{32767});
    } catch (const vektext::Error&) {
    }
    settle();
    form.clearTrail();
    form.box()->setWidth(150);
    form.box()->setHeight(40);
    form.box()->setWidth(160);
    QCOMPARE(form.trail(), QString());  // not yet
    settle();
    QCOMPARE(form.trail(), QStringLiteral("6"));
  }

  // A declaration is a form load: whatever order QML applies the values in,
  // the control ends with them.
  void declaredValuesHold_data() {
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("decPlaces");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("style first") << "style: VekText.AsSpinner; decPlaces: 2; maxValue: 100" << 2 << 2 << 100.0
                                 << 0.0 << "0.00";
    QTest::newRow("style last") << "maxValue: 100; decPlaces: 2; style: VekText.AsSpinner" << 2 << 2 << 100.0
                                << 0.0 << "0.00";
    QTest::newRow("value first") << "value: 5; style: VekText.AsSpinner; maxValue: 100; decPlaces: 2" << 2
                                 << 2 << 100.0 << 5.0 << "5.00";
    QTest::newRow("number box with bounds")
        << "minValue: 10; maxValue: 1; decPlaces: 1; value: 7.25" << 1 << 1 << 1.0 << 7.2 << "7.2";
    QTest::newRow("a text box is empty")
        << "style: VekText.AsTextBox; value: 3" << 0 << 0 << 0.0 << 3.0 << "";
    QTest::newRow("a text box keeps its declared text")
        << "text: \"\\u0141\\u00F3d\\u017A \\u20AC\"; style: 0" << 0 << 0 << 0.0 << 0.0
        << QString::fromUtf8("Łódź €");
  }
  void declaredValuesHold() {
    QFETCH(QString, declaration);
    QFETCH(int, style);
    QFETCH(int, decPlaces);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(QString, text);
    Form form(QStringLiteral("VekText { objectName: \"box\"; %1 }").arg(declaration));
    QVERIFY2(form.errors.isEmpty(), qPrintable(form.errors));
    VekTextItem* box = form.box();
    QCOMPARE(box->controlStyle(), style);
    QCOMPARE(box->decPlaces(), decPlaces);
    QCOMPARE(box->maxValue(), maxValue);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->text(), text);
  }

  // After the item is complete, assignments are the setters with their
  // rules: the same values one by one end as they do on the headless host.
  void assignmentsAfterCompletionAreSetters() {
    Form form(QStringLiteral("VekText { id: box; objectName: \"box\" }"));
    form.run(QStringLiteral("box.style = VekText.AsSpinner; box.decPlaces = 2; box.maxValue = 100"));
    QVERIFY2(form.warnings.isEmpty(), qPrintable(form.warnings.join('\n')));
    Headless headless;
    headless.control.setStyle(std::int32_t{2});
    headless.control.setDecPlaces(std::int32_t{2});
    headless.control.setMaxValue(100.0);
    QCOMPARE(form.box()->maxValue(), headless.control.MaxValue());
    QCOMPARE(form.box()->decPlaces(), int{headless.control.DecPlaces()});
    QCOMPARE(form.box()->maxLength(), int{headless.control.MaxLength()});
    QVERIFY(form.box()->maxValue() != 100.0);  // unlike the declaration
  }

  // What the control refuses reaches the error signal; nothing reaches the
  // engine, and the property keeps its value.
  void errorsNeverEscape_data() {
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("number");
    QTest::newRow("alignment outside its values") << "box.alignment = 7"
                                                  << "alignment" << 380;
    QTest::newRow("maxLength beyond 16 bits") << "box.maxLength = 40000"
                                              << "maxLength" << 6;
    QTest::newRow("an unknown system colour") << "box.backColor = 0x80000099"
                                              << "backColor" << 380;
    QTest::newRow("a negative caret") << "box.selStart = -1"
                                      << "selStart" << 380;
    QTest::newRow("a border style outside its values") << "box.borderStyle = 4"
                                                       << "borderStyle" << 380;
  }
  void errorsNeverEscape() {
    QFETCH(QString, assignment);
    QFETCH(QString, property);
    QFETCH(int, number);
    Form form(
        QStringLiteral("VekText { id: box; objectName: \"box\"; onError: (n, d) => note(n + \":\" + d) }"));
    const QVariant before = form.box()->property(qPrintable(property));
    form.run(assignment);
    QVERIFY2(form.trail().startsWith(QString::number(number) + QLatin1Char(':')), qPrintable(form.trail()));
    QCOMPARE(form.box()->property(qPrintable(property)), before);
    QVERIFY2(form.warnings.isEmpty(), qPrintable(form.warnings.join('\n')));
  }

  // Bindings follow the control: one change signal per change of a value,
  // none for an equal value.
  void changeSignalsFollowState() {
    Form form(
        QStringLiteral("VekText { id: box; objectName: \"box\"; decPlaces: 1\n"
                       "  onValueChanged: note(\"value\") }\n"
                       "Text { objectName: \"shown\"; text: box.value.toFixed(1) + \"/\" + box.maxLength }"));
    form.focus();
    form.key(Qt::Key_Home);
    form.typeText(QStringLiteral("12"));
    QCOMPARE(form.trail(), QStringLiteral("value value"));
    QCOMPARE(form.item("shown")->property("text").toString(), QStringLiteral("12.0/14"));
    form.run(QStringLiteral("box.value = 12"));
    QCOMPARE(form.trail(), QStringLiteral("value value"));
    form.run(QStringLiteral("box.maxLength = 6"));
    QCOMPARE(form.item("shown")->property("text").toString(), QStringLiteral("12.0/6"));
  }

  // The wheel steps a spinner with the focus, never another control or one
  // without the focus: scrolling a form does not change its values.
  void wheel_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<double>("value");
    QTest::newRow("a focused spinner steps") << 2 << true << 2.0;
    QTest::newRow("a spinner without the focus") << 2 << false << 0.0;
    QTest::newRow("a focused number box") << 1 << true << 0.0;
  }
  void wheel() {
    QFETCH(int, style);
    QFETCH(bool, focused);
    QFETCH(double, value);
    Form form(
        QStringLiteral("VekText { objectName: \"box\"; style: %1; maxLength: 3; maxValue: 99 }").arg(style));
    if (focused) form.focus();
    const QPointF at = form.box()->mapToScene(QPointF(10, 10));
    for (int i = 0; i < 2; ++i) {
      QWheelEvent event(at, form.view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&form.view, &event);
    }
    QCOMPARE(form.box()->value(), value);
  }

  // The keypad's decimal key and a locale's decimal comma type the point in
  // the numeric styles; in a text box they type what they show.
  void decimalKeys_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("keypad point, number box") << 1 << int(Qt::Key_Period) << true << "."
                                              << "4.50";
    QTest::newRow("keypad comma, number box") << 1 << int(Qt::Key_Comma) << true << ","
                                              << "4.50";
    QTest::newRow("decimal comma, number box") << 1 << int(Qt::Key_Comma) << false << ","
                                               << "4.50";
    QTest::newRow("comma, text box") << 0 << int(Qt::Key_Comma) << false << ","
                                     << "4,5";
  }
  void decimalKeys() {
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::German));
    Form form(QStringLiteral("VekText { objectName: \"box\"; style: %1; decPlaces: %2 }")
                  .arg(style)
                  .arg(style ? 2 : 0));
    form.focus();
    form.key(Qt::Key_Home);
    form.typeText(QStringLiteral("4"));
    form.key(key, keypad ? Qt::KeypadModifier : Qt::NoModifier, typed);
    form.typeText(QStringLiteral("5"));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(form.box()->text(), text);
  }

  // Assistive tools meet the control at its text box, which has the focus:
  // a spin box with the control's name, value and bounds, or an editable text.
  void accessibility_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<int>("role");
    QTest::addColumn<double>("shownMaximum");  // MaxValue 0: no upper bound, as in the widget
    const double unbounded = std::numeric_limits<double>::max();
    QTest::newRow("spinner") << 2 << 50.0 << int(QAccessible::SpinBox) << 50.0;
    QTest::newRow("number box") << 1 << 50.0 << int(QAccessible::SpinBox) << 50.0;
    QTest::newRow("number box with no maximum") << 1 << 0.0 << int(QAccessible::SpinBox) << unbounded;
    QTest::newRow("text box") << 0 << 50.0 << int(QAccessible::EditableText) << 0.0;
  }
  void accessibility() {
    QFETCH(int, style);
    QFETCH(double, maxValue);
    QFETCH(int, role);
    QFETCH(double, shownMaximum);
    Form form(QStringLiteral("VekText { objectName: \"box\"; Accessible.name: \"Quantity\"; style: %1; "
                             "maxLength: 3; maxValue: %2; value: 7 }")
                  .arg(style)
                  .arg(maxValue));
    QAccessible::setActive(true);  // an assistive tool comes
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form.box()->txtBox());
    QVERIFY(a);
    QCOMPARE(int(a->role()), role);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Quantity"));
    QAccessibleValueInterface* v = a->valueInterface();
    if (role != QAccessible::SpinBox) {
      QVERIFY(!v);
      return;
    }
    QVERIFY(v);
    QCOMPARE(v->currentValue().toDouble(), 7.0);
    QCOMPARE(v->minimumValue().toDouble(), 0.0);
    QCOMPARE(v->maximumValue().toDouble(), shownMaximum);
    if (style == VekTextItem::AsSpinner) {
      v->setCurrentValue(1000);  // kept within the bounds
      QCOMPARE(form.box()->value(), 50.0);
    }
  }

  // Text is Unicode: typed, committed by an input method, declared; the
  // caret counts characters, a pair of UTF-16 units being one.
  void unicodeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("accents and the euro")
        << QString::fromUtf8("é€") << QString() << QString::fromUtf8("é€") << 2;
    QTest::newRow("an input method's CJK")
        << QString() << QString::fromUtf8("中文") << QString::fromUtf8("中文") << 2;
    QTest::newRow("an emoji between letters")
        << QStringLiteral("a") << QString::fromUtf8("😀b") << QString::fromUtf8("a😀b") << 3;
  }
  void unicodeText() {
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QFETCH(int, caret);
    Form form(
        QStringLiteral("VekText { objectName: \"box\"; style: VekText.AsTextBox\n"
                       "  onKeyPress: (e) => note(e.keyAscii) }"));
    form.focus();
    for (QChar c : typed) form.key(Qt::Key_unknown, {}, QString(c));
    if (!committed.isEmpty()) {
      QInputMethodEvent commit;
      commit.setCommitString(committed);
      QCoreApplication::sendEvent(form.box()->txtBox(), &commit);
    }
    QCOMPARE(form.box()->text(), text);
    QCOMPARE(form.box()->selStart(), caret);
    form.key(Qt::Key_Left);
    QCOMPARE(form.box()->selStart(), caret - 1);
  }

  // As high as the style's SpinBox with the same font; larger with a larger font.
  void implicitSizeFromFont() {
    Form form(
        QStringLiteral("VekText { objectName: \"small\"; font.pointSize: 9 }\n"
                       "VekText { objectName: \"large\"; font.pointSize: 20 }\n"
                       "SpinBox { objectName: \"spinSmall\"; font.pointSize: 9 }\n"
                       "SpinBox { objectName: \"spinLarge\"; font.pointSize: 20 }\n"));
    const VekTextItem* small = form.box("small");
    const VekTextItem* large = form.box("large");
    QVERIFY(large->implicitHeight() > small->implicitHeight());
    QVERIFY(large->implicitWidth() > small->implicitWidth());
    QVERIFY(std::abs(small->implicitHeight() - form.item("spinSmall")->implicitHeight()) <= 1);
    QVERIFY(std::abs(large->implicitHeight() - form.item("spinLarge")->implicitHeight()) <= 1);
    QCOMPARE(large->size(), QSizeF(large->implicitWidth(), large->implicitHeight()));
  }

  // Beside a TextField of the same style: the frame's edge and the field in
  // the same colours, unfocused, focused, disabled, and locked beside read-only.
  void looksBesideTextField_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("fieldState");
    QTest::newRow("unfocused") << ""
                               << "";
    QTest::newRow("focused") << "focus"
                             << "";
    QTest::newRow("disabled") << "enabled: false"
                              << "enabled: false";
    QTest::newRow("locked") << "locked: true"
                            << "readOnly: true";
  }
  void looksBesideTextField() {
    QFETCH(QString, state);
    QFETCH(QString, fieldState);
    // The control's values are declared too, so that the form load meets the state.
    Form form(QStringLiteral(
                  "VekText { objectName: \"box\"; x: 10; y: 10; width: 120; height: 40; decPlaces: 2; %1 }\n"
                  "TextField { objectName: \"field\"; x: 10; y: 100; width: 120; height: 40; %2 }")
                  .arg(state == QLatin1String("focus") ? QString() : state, fieldState));
    if (state == QLatin1String("focus")) {
      form.focus("box");
      const QImage withBox = form.view.grabWindow();
      form.focus("field");
      const QImage withField = form.view.grabWindow();
      QCOMPARE(withBox.pixelColor(10, 30), withField.pixelColor(10, 120));
      return;
    }
    const QImage image = form.view.grabWindow();
    QCOMPARE(image.pixelColor(10, 30), image.pixelColor(10, 120));  // the left edge, halfway down
    QCOMPARE(image.pixelColor(14, 14), image.pixelColor(14, 104));  // the field inside, no text there
  }

  // readProperties from QML: stored values in one call, as a load.
  void readPropertiesFromQml() {
    Form form(QStringLiteral("VekText { id: box; objectName: \"box\" }"));
    form.run(
        QStringLiteral("box.readProperties({Style: 2, DecPlaces: 2, MaxValue: 100, Value: 5, "
                       "BackColor: 0x80000005})"));
    settle();
    QCOMPARE(form.box()->controlStyle(), 2);
    QCOMPARE(form.box()->maxValue(), 100.0);
    QCOMPARE(form.box()->text(), QStringLiteral("5.00"));
    QCOMPARE(form.box()->backColor(), 0x80000005u);
  }

  // Focus by Tab: in the numeric styles the caret goes to the start with
  // nothing selected, wherever it was before.
  void focusByTab() {
    Form form(QStringLiteral(
        "VekText { objectName: \"box\"; style: VekText.AsSpinner; maxValue: 100; value: 14 }"));
    form.focus("box");
    QQuickItem* input = form.box()->txtBox();
    QMetaObject::invokeMethod(input, "selectAll");
    form.focus("elsewhere");
    form.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(input->hasActiveFocus());
    QCOMPARE(input->property("selectedText").toString(), QString());
    QCOMPARE(input->property("cursorPosition").toInt(), 0);
  }

  // The locale's decimal separator on show, opt-in; the control keeps the point.
  void localeDecimalPoint() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Form form(QStringLiteral(
        "VekText { objectName: \"box\"; decPlaces: 2; value: 4.25; localeDecimalPoint: true }"));
    QQuickItem* input = form.box()->txtBox();
    QCOMPARE(input->property("text").toString(), QStringLiteral("4,25"));
    QCOMPARE(form.box()->text(), QStringLiteral("4.25"));
    form.focus("box");
    input->setProperty("cursorPosition", 0);
    form.typeText(QStringLiteral("1,"));  // the comma types the point, which deletes up to the point there
    QCOMPARE(form.box()->value(), 1.25);
    QCOMPARE(input->property("text").toString(), QStringLiteral("1,25"));
    form.box()->setLocaleDecimalPoint(false);
    QCOMPARE(input->property("text").toString(), QStringLiteral("1.25"));
    QLocale::setDefault(before);
  }

  // Stored values through readProperties from JavaScript and from C++,
  // converted by the one conversion the Qt hosts share (its table:
  // tests/qtcommon/tst_stored_values.cpp).
  void storedValues_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("MaxValue 3e9") << "{Style: 1, MaxValue: 3000000000}"
                                  << QVariantMap{{"Style", 1}, {"MaxValue", qlonglong{3000000000LL}}}
                                  << "maxValue" << QVariant(3e9);
    QTest::newRow("MinValue -2^31 - 1")
        << "{MinValue: -2147483649}" << QVariantMap{{"MinValue", qlonglong{-2147483649LL}}} << "minValue"
        << QVariant(-2147483649.0);
    QTest::newRow("a fractional MaxValue")
        << "{MaxValue: 2.5}" << QVariantMap{{"MaxValue", 2.5}} << "maxValue" << QVariant(2.5);
    QTest::newRow("BackColor 0x80000005")
        << "{BackColor: 0x80000005}" << QVariantMap{{"BackColor", 0x80000005u}} << "backColor"
        << QVariant(0x80000005u);
  }
  void storedValues() {
    QFETCH(QString, script);
    QFETCH(QVariantMap, map);
    QFETCH(QString, property);
    QFETCH(QVariant, read);
    {
      Form form(QStringLiteral("VekText { id: box; objectName: \"box\" }"));
      form.run(QStringLiteral("box.readProperties(%1)").arg(script));
      QCOMPARE(form.box()->property(property.toLatin1().constData()), read);
    }
    {
      Form form(QStringLiteral("VekText { id: box; objectName: \"box\" }"));
      form.box()->readProperties(map);
      QCOMPARE(form.box()->property(property.toLatin1().constData()), read);
    }
  }
};

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  VekTextItemTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_vek_text_item.moc"
