// The adapter's pure translations: twips and pixels, colour values, fonts,
// and Qt's key events in the control's terms.

#include <QtTest>
#include <vector>

#include "key_map.h"
#include "units.h"
#include "vektext/platform/key_codes.h"
#include "vektext/platform/typing_rules.h"

using namespace vektext;
using namespace vektext::qt;

class UnitsAndKeys : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // At 1440 twips per inch, 96 dpi gives 15 twips per pixel: left 1455 → 97, height 500 → 33.3 →
  // 33.
  void pixelRects_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QList<int>>("twips");  // left, top, width, height
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("96 dpi, TxtBox as created") << 96.0 << QList<int>{0, 0, 1455, 500} << QRect(0, 0, 97, 33);
    QTest::newRow("96 dpi, UpDown1 as created")
        << 96.0 << QList<int>{1455, 15, 195, 435} << QRect(97, 1, 13, 29);
    // Left and right edges round separately: 1780/15 = 118.67 → 119 and 1975/15 = 131.67 → 132, so
    // the width is 13.
    QTest::newRow("96 dpi, edges round, not sizes")
        << 96.0 << QList<int>{1780, 30, 195, 345} << QRect(119, 2, 13, 23);
    // 1455 → 121.25 → 121; the right edge 1650 → 137.5 → 138 gives width 17; the bottom 450 → 37.5
    // → 38 minus top 1 gives 37.
    QTest::newRow("120 dpi") << 120.0 << QList<int>{1455, 15, 195, 435} << QRect(121, 1, 17, 37);
    QTest::newRow("144 dpi") << 144.0 << QList<int>{1455, 15, 195, 435} << QRect(146, 2, 19, 43);
    QTest::newRow("192 dpi") << 192.0 << QList<int>{1455, 15, 195, 435} << QRect(194, 2, 26, 58);
    // -30/15 = -2 and the right edge 30/15 = 2, so the width is 4.
    QTest::newRow("negative left") << 96.0 << QList<int>{-30, 0, 60, 15} << QRect(-2, 0, 4, 1);
    // A width in pixels beyond what QWidget accepts is held to QWIDGETSIZE_MAX.
    QTest::newRow("beyond what a widget takes")
        << 96.0 << QList<int>{0, 0, 2147483647, 10} << QRect(0, 0, QWIDGETSIZE_MAX, 1);
  }
  void pixelRects() {
    QFETCH(double, dpi);
    QFETCH(QList<int>, twips);
    QFETCH(QRect, pixels);
    QCOMPARE(TwipsScale(dpi, dpi).pixelRect(twips[0], twips[1], twips[2], twips[3]), pixels);
  }

  // Two rectangles that meet in twips meet in pixels at every resolution.
  void neighboursMeet() {
    // Because edges are rounded rather than sizes, a's right edge and b's left edge are the same
    // twip value rounded once. At 96 dpi with left 7, both are 120 twips, which is 8 pixels.
    for (double dpi : {72.0, 96.0, 120.0, 144.0, 168.0, 192.0}) {
      const TwipsScale s(dpi, dpi);
      for (int left = 0; left < 400; left += 7) {
        const QRect a = s.pixelRect(left, 0, 113, 10);
        const QRect b = s.pixelRect(left + 113, 0, 55, 10);
        QCOMPARE(a.x() + a.width(), b.x());
      }
    }
  }

  // 107 × 15 = 1605. The fractional pixel keeps 12.5 twips exact both ways. At 144 dpi, 495 twips
  // is 49.5 pixels, which rounds to 50, and 50 pixels is 500 twips.
  void pixelsBackToTwips() {
    const TwipsScale s(96, 96);
    QCOMPARE(s.wholeTwipsX(107), 1605);
    QCOMPARE(static_cast<float>(s.twipsX(s.exactPixelsX(12.5))), 12.5f);
    const TwipsScale hi(144, 144);
    QCOMPARE(hi.wholeTwipsY(hi.pixelsY(495)), 500);  // the nearest whole pixel, then its twips
  }

  // Colour values hold red in the lowest byte: 0x563412 is R 0x12, G 0x34, B 0x56. Values with the
  // top bit set name palette roles: window background → Base, 0x8000000F → Button, window text →
  // Active Text.
  void colourResolution() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(7, 8, 9));
    QCOMPARE(resolveColour(0x0000FF, palette), QColor(255, 0, 0));  // red in the lowest byte
    QCOMPARE(resolveColour(0x563412, palette), QColor(0x12, 0x34, 0x56));
    QCOMPARE(resolveColour(systemColour::WindowBackground, palette), QColor(1, 2, 3));          // window
    QCOMPARE(resolveColour(static_cast<std::int32_t>(0x8000000Fu), palette), QColor(4, 5, 6));  // button face
    QCOMPARE(resolveColour(systemColour::WindowText, palette), QColor(7, 8, 9));                // window text
    QCOMPARE(colourValue(QColor(0x12, 0x34, 0x56)), 0x563412);
  }

  // toQFont builds on the given base font. fromQFont at 96 dpi reads back a Font equal to the
  // original, so weight 700, italic and strikethrough all survive the round trip.
  void fontsBothWays() {
    Font f;
    f.name = "Serif";
    f.size = 11.5;
    f.bold = true;
    f.weight = 700;
    f.italic = true;
    f.strikethrough = true;
    const QFont q = toQFont(f, QFont());
    QCOMPARE(q.family(), QStringLiteral("Serif"));
    QCOMPARE(q.pointSizeF(), 11.5);
    QCOMPARE(q.weight(), QFont::Bold);
    FontRef back = fromQFont(q, 96);
    QCOMPARE(*back, f);
  }

  // What the control is told of a Qt key event: KeyDown's code and shift
  // state, and the codes of the KeyPress events that follow.
  void keyEvents_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<uint>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QList<int>>("characters");
    auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers m, const QString& text, int code,
                  int shift, QList<int> chars) {
      QTest::newRow(name) << int(key) << uint(m.toInt()) << text << code << shift << chars;
    };
    // The shift column is a bit set, as the rows show: 1 for Shift, 2 for Ctrl, 4 for Alt.
    row("digit", Qt::Key_7, {}, "7", 55, 0, {55});
    // The keypad changes only the key code (103 instead of 55); the typed character stays 55.
    row("keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", 103, 0, {55});
    row("keypad point", Qt::Key_Period, Qt::KeypadModifier, ".", 110, 0, {46});
    row("point", Qt::Key_Period, {}, ".", 190, 0, {46});
    row("capital", Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, {65});
    row("shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1, {33});
    // Ctrl+V types V's control code, 86 - 64 = 22.
    row("Ctrl+V types its control code", Qt::Key_V, Qt::ControlModifier, "v", 86, 2, {22});
    row("Alt+letter types nothing", Qt::Key_F, Qt::AltModifier, "f", 70, 4, {});
    row("Backspace", Qt::Key_Backspace, {}, "\b", 8, 0, {8});
    row("Enter", Qt::Key_Return, {}, "\r", 13, 0, {13});
    row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, {13});
    row("Escape", Qt::Key_Escape, {}, "\x1b", 27, 0, {27});
    // Delete's event text is 0x7F, yet it types nothing.
    row("Delete types nothing", Qt::Key_Delete, {}, "\x7f", 46, 0, {});
    row("arrow", Qt::Key_Up, {}, "", 38, 0, {});
    row("function key", Qt::Key_F5, {}, "", 116, 0, {});
    row("Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", 16, 1, {});
    // Characters with no key of their own get key code 0.
    row("Latin-1 letter", Qt::Key_Eacute, {}, QString(QChar(0xE9)), 0, 0, {0xE9});
    row("euro sign", Qt::Key_unknown, {}, QString(QChar(0x20AC)), 0, 0, {0x20AC});
    // Codes from U+8000 on are read as signed 16 bits: 0xFF10 = 65296 - 65536 = -240.
    row("from U+8000 on: negative", Qt::Key_unknown, {}, QString(QChar(0xFF10)), 0, 0, {-240});
    // One code, the first surrogate half minus 65536: 0xD83D - 65536 = -10179.
    row("beyond U+FFFF: one character", Qt::Key_unknown, {}, QString::fromUtf8("😀"), 0, 0, {-10179});
    // U+FFFD is 65533, and 65533 - 65536 = -3.
    row("a lone surrogate half reads as U+FFFD", Qt::Key_unknown, {}, QString(QChar(0xD800)), 0, 0, {-3});
  }
  void keyEvents() {
    QFETCH(int, key);
    QFETCH(uint, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(QList<int>, characters);
    // The modifiers travel as a uint column and are rebuilt into flags here.
    const auto m = Qt::KeyboardModifiers::fromInt(modifiers);
    QCOMPARE(keyCodeOf(key, m, text), keyCode);
    QCOMPARE(shiftStateOf(m), shift);
    QList<int> got;
    for (const TypedCharacter& c : charactersOf(key, m, text)) got.append(c.code);
    QCOMPARE(got, characters);
  }

  // Every character typed through a synthesised key event means to the
  // control what the headless host makes of it: the same key code, shift
  // state and KeyAscii (ASCII, Latin-1 and a sample beyond).
  void keyStrokesRoundTrip() {
    std::vector<char32_t> sample;
    for (char32_t c = 0; c < 256; ++c) sample.push_back(c);
    for (char32_t c : {U'Ł', U'€', U'中', char32_t{0xFF10}, U'😀', char32_t{0x10FFFF}}) sample.push_back(c);
    for (char32_t c : sample) {
      const KeyStroke k = keyStrokeFor(c);
      const keys::TypedKey expected = keys::keyForCharacter(c);
      QCOMPARE(keyCodeOf(k.key, k.modifiers, k.text), expected.keyCode);
      QCOMPARE(shiftStateOf(k.modifiers), expected.shift);
      const TypedCharacters typed = charactersOf(k.key, k.modifiers, k.text);
      QCOMPARE(typed.size(), std::size_t{1});
      QCOMPARE(int(typed[0].code), int(typing::keyAsciiOf(c)));
    }
  }

  // Each of the eight three-bit combinations must come back unchanged, through both the button
  // translations and the modifier translations.
  void buttonMasks() {
    for (int mask = 0; mask < 8; ++mask)
      QCOMPARE(buttonMaskOf(mouseButtonsOf(static_cast<std::int16_t>(mask))), mask);
    for (int shift = 0; shift < 8; ++shift)
      QCOMPARE(shiftStateOf(modifiersOf(static_cast<std::int16_t>(shift))), shift);
  }
};

// Only the translations are called, and no widget is made.
QTEST_GUILESS_MAIN(UnitsAndKeys)
#include "tst_units_and_keys.moc"
