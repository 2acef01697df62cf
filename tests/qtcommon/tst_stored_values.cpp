// The one conversion of stored values from Qt, keyed by property: a colour
// key keeps a 32-bit pattern, every other integer is a number, whatever its
// width and signedness; JavaScript's whole numbers are integers where they
// fit. The hosts' form loads and readProperties all go through it (their own
// tests load rows of this table through the widget and the Qt Quick item).

#include <QFont>
#include <QPointF>
#include <QtTest>
#include <cstdint>
#include <limits>

#include "stored_values.h"
#include "vektext/runtime/error.h"

using vektext::Variant;
using Type = vektext::Variant::Type;

// Registers vektext::Variant with Qt's meta-type system, so it can be a column type in addColumn
// and be read back by QFETCH.
Q_DECLARE_METATYPE(vektext::Variant)

namespace {

// The font converter that storedValue needs. It hands back a default Font, and no row in the table
// gives a QFont.
vektext::FontRef noFont(const QFont&) {
  return std::make_shared<vektext::Font>();
}

// Turns a colour's 32 bits into the int32 Variant a colour key is stored as. For example,
// 0x80000005 becomes -2147483643.
Variant pattern(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

}  // namespace

class StoredValues : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives a property key, the QVariant that Qt hands over, and the Variant expected after
  // conversion.
  void fromQt_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<Variant>("stored");
    const double twoTo31 = 2147483648.0;
    // From C++: integers of every width and signedness.
    QTest::newRow("3e9 as qlonglong is a number, not a negative pattern")
        << "MaxValue" << QVariant(qlonglong{3000000000LL}) << Variant(3e9);
    // 2^31 is one past the int32 maximum, so it is stored as a double whether it arrives signed or
    // unsigned.
    QTest::newRow("2^31 as qlonglong") << "MaxValue" << QVariant(qlonglong{2147483648LL}) << Variant(twoTo31);
    QTest::newRow("2^31 as uint") << "MaxValue" << QVariant(2147483648u) << Variant(twoTo31);
    QTest::newRow("2^32 - 1 as uint") << "MaxValue" << QVariant(4294967295u) << Variant(4294967295.0);
    QTest::newRow("-2^31 - 1 as qlonglong")
        << "MinValue" << QVariant(qlonglong{-2147483649LL}) << Variant(-2147483649.0);
    // -2^31 is the int32 minimum, so unlike -2^31 - 1 it stays an integer.
    QTest::newRow("-2^31 as int") << "MinValue" << QVariant(std::numeric_limits<int>::min())
                                  << Variant(std::numeric_limits<std::int32_t>::min());
    QTest::newRow("2^64 - 1 as qulonglong")
        << "MaxValue" << QVariant(std::numeric_limits<qulonglong>::max()) << Variant(18446744073709551615.0);
    QTest::newRow("-2^63 as qlonglong")
        << "MinValue" << QVariant(std::numeric_limits<qlonglong>::min()) << Variant(-9223372036854775808.0);
    // Narrow integers are widened to int32 rather than kept at their own width.
    QTest::newRow("short") << "DecPlaces" << QVariant::fromValue(short{2}) << Variant(std::int32_t{2});
    QTest::newRow("unsigned short") << "MaxLength" << QVariant::fromValue(ushort{9})
                                    << Variant(std::int32_t{9});
    // Under BackColor or ForeColor the same bits come out as a negative int32, whether they arrive
    // as uint or as qlonglong.
    QTest::newRow("colour 0x80000005 as uint")
        << "BackColor" << QVariant(0x80000005u) << pattern(0x80000005u);
    QTest::newRow("colour 0x80000005 as qlonglong")
        << "ForeColor" << QVariant(qlonglong{0x80000005LL}) << pattern(0x80000005u);
    // 4294967295 fits in 32 bits, so its all-ones pattern is kept and stored as -1.
    QTest::newRow("colour 2^32 - 1 keeps its bits")
        << "BackColor" << QVariant(qlonglong{4294967295LL}) << pattern(0xFFFFFFFFu);
    // Past 32 bits, or below -2^31, a colour value has no pattern and becomes a plain number.
    QTest::newRow("colour 2^32 is no pattern")
        << "BackColor" << QVariant(qlonglong{4294967296LL}) << Variant(4294967296.0);
    QTest::newRow("colour -2^31 - 1 is no pattern")
        << "BackColor" << QVariant(qlonglong{-2147483649LL}) << Variant(-2147483649.0);
    // The key does not name any property, so it gets the number rule and not the colour rule.
    QTest::newRow("a key of no property keeps numbers")
        << "Max" << QVariant(qlonglong{3000000000LL}) << Variant(3e9);
    // From JavaScript: numbers are doubles.
    QTest::newRow("whole JS number") << "Style" << QVariant(1.0) << Variant(std::int32_t{1});
    QTest::newRow("fractional JS number") << "Value" << QVariant(12.5) << Variant(12.5);
    QTest::newRow("whole JS number beyond 2^31") << "MaxValue" << QVariant(3e9) << Variant(3e9);
    // 2147483653.0 is 0x80000005, so a whole double under a colour key is also stored as a
    // pattern.
    QTest::newRow("whole JS colour beyond 2^31")
        << "BackColor" << QVariant(2147483653.0) << pattern(0x80000005u);
    // -0.0 is whole, so it becomes the integer 0.
    QTest::newRow("negative zero") << "Value" << QVariant(-0.0) << Variant(std::int32_t{0});
    // Infinity is not a whole number, so it stays a double.
    QTest::newRow("infinity stays a double") << "Value" << QVariant(std::numeric_limits<double>::infinity())
                                             << Variant(std::numeric_limits<double>::infinity());
    // Other types.
    QTest::newRow("single") << "Increment" << QVariant(0.5f) << Variant(0.5f);
    QTest::newRow("bool") << "Wrap" << QVariant(true) << Variant(true);
    QTest::newRow("string") << "Text" << QVariant(QStringLiteral("4.25 €")) << Variant(std::string("4.25 €"));
    QTest::newRow("nothing") << "Text" << QVariant() << Variant();
    // An enumeration is stored as its int32 value.
    QTest::newRow("an enumeration") << "Alignment" << QVariant::fromValue(Qt::AlignLeft)
                                    << Variant(std::int32_t{Qt::AlignLeft});
    // A type that converts to text is stored as that text.
    QTest::newRow("a type with text") << "Text" << QVariant(QByteArray("ab")) << Variant(std::string("ab"));
  }
  // The types are compared first, so a row fails when the number is right but its kind is wrong,
  // for example int32 2 against double 2.0.
  void fromQt() {
    QFETCH(QString, key);
    QFETCH(QVariant, given);
    QFETCH(Variant, stored);
    const Variant got = vektext::qt::storedValue(key.toStdString(), given, noFont);
    QCOMPARE(static_cast<int>(got.type()), static_cast<int>(stored.type()));
    QVERIFY(got == stored);
  }

  // A type with no text form, such as QPointF, must throw vektext::Error number 13. QFAIL catches
  // the case where nothing is thrown.
  void typesWithoutTextAreRefused() {
    try {
      vektext::qt::storedValue("Value", QVariant(QPointF(1, 2)), noFont);
      QFAIL("no error");
    } catch (const vektext::Error& e) {
      QCOMPARE(e.number(), 13);
    }
  }

  // Back to Qt: colours as their pattern, other integers as int.
  void toQt() {
    const auto* backColor = vektext::vekText::findProperty("BackColor");
    const auto* maxLength = vektext::vekText::findProperty("MaxLength");
    const auto font = [](const vektext::Font&) { return QFont(); };
    // A colour pattern goes back to Qt as the unsigned 0x80000005.
    QCOMPARE(vektext::qt::qtValue(*backColor, pattern(0x80000005u), font), QVariant(0x80000005u));
    // Any other integer, even an int16, goes back as a plain int.
    QCOMPARE(vektext::qt::qtValue(*maxLength, Variant(std::int16_t{-3}), font), QVariant(-3));
  }
};

// Runs the tests under a core application, without starting a GUI.
QTEST_GUILESS_MAIN(StoredValues)
#include "tst_stored_values.moc"
