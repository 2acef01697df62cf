// Texts beyond ASCII in the real widget: typed with real key events,
// committed by an input method, pasted and written by the program; every
// position the control sees counts characters, and the caret never stops
// between the two halves of a character beyond U+FFFF.

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>
#include <optional>

#include "vektext/qt/vek_text_widget.h"

using vektext::qt::VekTextWidget;

namespace {

// The emoji takes two UTF-16 units, so a QLineEdit position at the end is 9 while the control's
// SelStart there is 8.
const QString kSample = QString::fromUtf8("Łódź €中😀");  // eight characters, nine UTF-16 units

// A plain text box, shown.
struct TextBox {
  // Each TextBox starts empty in the text box style, so every character typed into it is kept and
  // no numeric rule applies.
  TextBox() {
    box = new VekTextWidget(VekTextWidget::Start::PlacedAnew, &window);
    box->setControlStyle(VekTextWidget::AsTextBox);
    box->setText(QString());
    window.resize(300, 100);
    window.show();
    // Records every KeyAscii the control raises, in order; when replaceWith is set, it overwrites
    // that code, and 0 cancels the character.
    QObject::connect(box, &VekTextWidget::keyPress, [this](qint16& KeyAscii) {
      codes.append(KeyAscii);
      if (replaceWith) KeyAscii = *replaceWith;
    });
  }
  QLineEdit* txt() const { return box->txtBox(); }
  // Splits the text into code points, so a character beyond U+FFFF goes out as one press carrying
  // both surrogate halves; Key_unknown leaves the event's text as the only carrier of the
  // character.
  void typeText(const QString& text) {
    for (char32_t c : text.toUcs4()) {
      const QString one = QString::fromUcs4(&c, 1);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
      QApplication::sendEvent(txt(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
      QApplication::sendEvent(txt(), &release);
    }
  }
  void key(Qt::Key k) { QTest::keyClick(txt(), k); }

  QWidget window;
  VekTextWidget* box;
  QList<qint16> codes;
  std::optional<qint16> replaceWith;
};

}  // namespace

class Unicode : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keepsEveryCharacter_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << "typed";
    QTest::newRow("input method") << "input method";
    QTest::newRow("pasted") << "pasted";
    QTest::newRow("written") << "written";
  }
  void keepsEveryCharacter() {
    QFETCH(QString, how);
    TextBox t;
    if (how == "typed") t.typeText(kSample);
    if (how == "input method") {
      QInputMethodEvent commit;
      commit.setCommitString(kSample);
      QApplication::sendEvent(t.txt(), &commit);
    }
    if (how == "pasted") {
      QGuiApplication::clipboard()->setText(kSample);
      QTest::keyClick(t.txt(), Qt::Key_V, Qt::ControlModifier);
    }
    if (how == "written") t.box->setText(kSample);
    QCOMPARE(t.box->text(), kSample);
    // A program write leaves the caret at 0; each user route leaves it after the eighth character.
    QCOMPARE(t.box->selStart(), how == "written" ? 0 : 8);
    if (how == "typed" || how == "input method") {
      // One KeyPress per character, even for the pair; the input method's commit string is split
      // the same way.
      QCOMPARE(t.codes.size(), 8);
      QCOMPARE(t.codes[5], qint16(8364));    // €
      QCOMPARE(t.codes[6], qint16(20013));   // 中
      QCOMPARE(t.codes[7], qint16(-10179));  // 😀: its first UTF-16 half minus 65536
    }
  }

  // QLineEdit counts UTF-16 units and SelStart counts characters; they agree before the emoji and
  // differ by one after it.
  void caretMovesByCharacters() {
    TextBox t;
    t.box->setText(kSample);
    t.key(Qt::Key_End);
    QCOMPARE(t.txt()->cursorPosition(), 9);
    t.key(Qt::Key_Left);  // over the emoji, both halves at once
    QCOMPARE(t.txt()->cursorPosition(), 7);
    QCOMPARE(t.box->selStart(), 7);
    t.key(Qt::Key_Right);
    QCOMPARE(t.box->selStart(), 8);
    // Character 7 is unit 7 here, since every character before the emoji takes a single unit.
    t.box->setSelStart(7);
    QCOMPARE(t.txt()->cursorPosition(), 7);
    t.key(Qt::Key_Delete);
    QCOMPARE(t.box->text(), QString::fromUtf8("Łódź €中"));
    t.box->setSelStart(1);
    // setSelection takes units; typing replaces the selected three characters, and the caret lands
    // after the x at 2.
    t.txt()->setSelection(1, 3);  // "ódź"
    t.typeText("x");
    QCOMPARE(t.box->text(), QString::fromUtf8("Łx €中"));
    QCOMPARE(t.box->selStart(), 2);
  }

  // The limit counts characters, so the four-unit "€中😀" fills MaxLength 3 and the x is refused.
  void maxLengthCountsCharacters() {
    TextBox t;
    t.box->setMaxLength(3);
    t.typeText(QString::fromUtf8("€中😀x"));
    QCOMPARE(t.box->text(), QString::fromUtf8("€中😀"));  // three characters, four UTF-16 units
    // Selects 中; the paste replaces it with only as much as fits, one character.
    t.txt()->setSelection(1, 1);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("äöü"));
    QTest::keyClick(t.txt(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(t.box->text(), QString::fromUtf8("€ä😀"));
  }

  // 8364 turns both a and 中 into €; 0 drops the emoji; a lone high surrogate is reported as error
  // 5 and nothing is inserted.
  void aHandlerChangesOrCancelsACharacter() {
    TextBox t;
    t.replaceWith = 8364;
    t.typeText(QString::fromUtf8("a中"));
    QCOMPARE(t.box->text(), QString::fromUtf8("€€"));
    t.replaceWith = 0;
    t.typeText(QString::fromUtf8("😀"));
    QCOMPARE(t.box->text(), QString::fromUtf8("€€"));
    QSignalSpy errors(t.box, &VekTextWidget::error);
    t.replaceWith = qint16(-10240);  // half a surrogate pair: no character
    t.typeText("b");
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).toInt(), 5);
    QCOMPARE(t.box->text(), QString::fromUtf8("€€"));
  }

  // The number box has MaxLength 8 and 2 decimals: a character that is no digit is dropped and
  // 0.00 stays.
  void numberBoxSwallowsForeignCharacters() {
    QWidget window;
    auto* box = new VekTextWidget(VekTextWidget::Start::PlacedAnew, &window);
    box->setMaxLength(8);
    box->setDecPlaces(2);
    window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"));
    QApplication::sendEvent(box->txtBox(), &press);
    QCOMPARE(box->text(), QStringLiteral("0.00"));
  }
};

QTEST_MAIN(Unicode)
#include "tst_unicode.moc"
