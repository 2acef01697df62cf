// The delegate in a QTableView, with real keys, offscreen: a cell opened by
// F2 or a typed key and closed by Enter, Tab, Backtab, Escape or the focus leaving; the
// model's value shown exactly or refused, and never changed by the editor's
// own rules; the cells' text.

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "vektext/qt/vek_text_delegate.h"
#include "vektext/qt/vek_text_widget.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

using vektext::qt::VekTextDelegate;
using vektext::qt::VekTextWidget;

namespace {

const QVariantMap kNumberBox{{"Style", 1}, {"DecPlaces", 2}};
const QVariantMap kSpinner{{"Style", 2}, {"MaxValue", 99}, {"MinValue", 0}};
const QVariantMap kTextBox{{"Style", 0}};
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A shown window with a one-column table over `values` edited by the
// delegate, and a line edit beside it to take the focus.
struct Grid {
  Grid(const QVariantMap& stored, const QVariantList& values) : delegate(stored) {
    for (const QVariant& value : values) {
      auto* item = new QStandardItem;
      item->setData(value, Qt::EditRole);
      model.appendRow(item);
    }
    auto* layout = new QVBoxLayout(&window);
    view = new QTableView(&window);
    other = new QLineEdit(&window);
    layout->addWidget(view);
    layout->addWidget(other);
    view->setModel(&model);
    view->setItemDelegate(&delegate);
    view->setColumnWidth(0, 220);
    window.resize(300, 300);
    window.show();
  }
  bool activate() {
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
  }
  // The cell opened as a user opens it: made current, then F2.
  void open(int row) {
    view->setFocus();
    view->setCurrentIndex(model.index(row, 0));
    QTest::keyClick(view, Qt::Key_F2);
  }
  // The open editor: the one whose line edit has the focus.
  static VekTextWidget* editor() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? qobject_cast<VekTextWidget*>(focused->parentWidget()) : nullptr;
  }
  QVariant cell(int row) const { return model.data(model.index(row, 0), Qt::EditRole); }

  QStandardItemModel model;
  VekTextDelegate delegate;
  QWidget window;
  QTableView* view = nullptr;
  QLineEdit* other = nullptr;
};

// Keys into whatever has the focus, one by one: a key's name, or characters to type.
void press(const QStringList& keys) {
  static const QHash<QString, Qt::Key> named{
      {"Enter", Qt::Key_Return},  {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab},
      {"Escape", Qt::Key_Escape}, {"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace},
      {"Home", Qt::Key_Home},     {"End", Qt::Key_End},       {"Up", Qt::Key_Up}};
  for (const QString& key : keys) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target, qPrintable(key));
    if (named.contains(key)) {
      QTest::keyClick(target, named[key]);
    } else {
      QTest::keyClicks(target, key);
    }
  }
}

// The same value, numbers compared exactly (QCOMPARE's are fuzzy), NaN equal to NaN.
bool same(const QVariant& a, const QVariant& b) {
  const bool numbers = a.canConvert<double>() && b.canConvert<double>() &&
                       a.metaType().id() != QMetaType::QString && b.metaType().id() != QMetaType::QString;
  if (!numbers) return a == b;
  const double x = a.toDouble(), y = b.toDouble();
  return x == y || (std::isnan(x) && std::isnan(y));
}

QString describe(const QVariant& v) {
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(v.typeName()), v.toString());
}

}  // namespace

class DelegateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A cell opened by F2 shows the model's value exactly, or the editor's
  // own when the value cannot be shown (reported); the keys, then the model:
  // what the user left, or the model's own value when the user left it as it
  // was. A numeric editor opens with the caret at the start.
  void openAndCommit_data() {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("committed");
    QTest::addColumn<int>("error");
    const QString big = QString::fromStdString(vektext::formatFixed(1e300, 2));
    const QVariantMap widest{{"Style", 1}, {"MaxLength", 32767}, {"DecPlaces", 32700}};
    QTest::newRow("5, Enter") << kNumberBox << QVariant(5.0) << QStringList{"Enter"} << "5.00"
                              << QVariant(5.0) << 0;
    QTest::newRow("5, typed") << kNumberBox << QVariant(5.0) << QStringList{"1", "Enter"} << "5.00"
                              << QVariant(15.0) << 0;
    // Beyond the 14 digits of a number box's MaxLength: the fit rule would make it 0.
    QTest::newRow("15 characters, Enter") << kNumberBox << QVariant(123456789012.34) << QStringList{"Enter"}
                                          << "123456789012.34" << QVariant(123456789012.34) << 0;
    QTest::newRow("15 characters, typed")
        << kNumberBox << QVariant(123456789012.34) << QStringList{"Delete", "8", "Enter"} << "123456789012.34"
        << QVariant(823456789012.34) << 0;
    QTest::newRow("1e300, every digit")
        << kNumberBox << QVariant(1e300) << QStringList{"Enter"} << big << QVariant(1e300) << 0;
    QTest::newRow("more decimals than shown")
        << kNumberBox << QVariant(5.125) << QStringList{"Enter"} << "5.12" << QVariant(5.125) << 0;
    QTest::newRow("a whole number kept as one")
        << kNumberBox << QVariant(7) << QStringList{"Enter"} << "7.00" << QVariant(7) << 0;
    QTest::newRow("a text that is a number")
        << kNumberBox << QVariant("12.5") << QStringList{"Enter"} << "12.50" << QVariant("12.5") << 0;
    QTest::newRow("an empty cell") << kNumberBox << QVariant() << QStringList{"Enter"} << "0.00" << QVariant()
                                   << 0;
    // Refused: the editor's own value, the model's kept unless the user types.
    QTest::newRow("infinity, Enter") << kNumberBox << QVariant(kInfinity) << QStringList{"Enter"} << "0.00"
                                     << QVariant(kInfinity) << 380;
    QTest::newRow("infinity, typed") << kNumberBox << QVariant(kInfinity) << QStringList{"4", "Enter"}
                                     << "0.00" << QVariant(4.0) << 380;
    QTest::newRow("NaN") << kNumberBox << QVariant(std::nan("")) << QStringList{"Enter"} << "0.00"
                         << QVariant(std::nan("")) << 380;
    QTest::newRow("a text that is no number")
        << kNumberBox << QVariant("abc") << QStringList{"Enter"} << "0.00" << QVariant("abc") << 13;
    QTest::newRow("longer than a control holds")
        << widest << QVariant(1e300) << QStringList{"Enter"}
        << QString::fromStdString(vektext::formatFixed(0, 32700)) << QVariant(1e300) << 6;
    // A spinner's bounds moved out to the value, which would else be brought back to them.
    QTest::newRow("spinner above its bound")
        << kSpinner << QVariant(150.0) << QStringList{"Enter"} << "150" << QVariant(150.0) << 0;
    QTest::newRow("spinner below its bound, longer than the bound")
        << kSpinner << QVariant(-150.0) << QStringList{"Enter"} << "-150" << QVariant(-150.0) << 0;
    QTest::newRow("spinner typed below its bound")
        << QVariantMap{{"Style", 2}, {"MaxValue", 99}, {"MinValue", 10}} << QVariant(15.0)
        << QStringList{"Delete", "Enter"} << "15" << QVariant(10.0) << 0;
    QTest::newRow("spinner stepped") << kSpinner << QVariant(5.0) << QStringList{"Up", "Enter"} << "5"
                                     << QVariant(6.0) << 0;
    QTest::newRow("text box, Enter") << kTextBox << QVariant("hello") << QStringList{"Enter"} << "hello"
                                     << QVariant("hello") << 0;
    QTest::newRow("text box, typed") << kTextBox << QVariant("hello") << QStringList{"End", "!", "Enter"}
                                     << "hello" << QVariant("hello!") << 0;
    QTest::newRow("text box, longer than its MaxLength")
        << kTextBox << QVariant(QString(20, 'x')) << QStringList{"Home", "Delete", "y", "Enter"}
        << QString(20, 'x') << QVariant(QStringLiteral("y") + QString(19, 'x')) << 0;
  }
  void openAndCommit() {
    QFETCH(QVariantMap, stored);
    QFETCH(QVariant, value);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(QVariant, committed);
    QFETCH(int, error);
    Grid grid(stored, {value});
    QSignalSpy errors(&grid.delegate, &VekTextDelegate::error);
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    VekTextWidget* editor = Grid::editor();
    QCOMPARE(editor->text(), shown);
    if (editor->controlStyle() != VekTextWidget::AsTextBox) {
      QTRY_COMPARE(editor->txtBox()->cursorPosition(), 0);
      QVERIFY(!editor->txtBox()->hasSelectedText());
    }
    QCOMPARE(errors.size(), error ? 1 : 0);
    if (error) QCOMPARE(errors[0][0].toInt(), error);
    press(keys);
    QTRY_VERIFY(!Grid::editor());
    QVERIFY2(same(grid.cell(0), committed),
             qPrintable(describe(grid.cell(0)) + " against " + describe(committed)));
    QCOMPARE(errors.size(), error ? 1 : 0);
  }

  // Tab commits and opens the next cell, Backtab the previous one, as for
  // Qt's own editors; each opens sized to its own value.
  void tabAndBacktab() {
    Grid grid(kNumberBox, {5.0, 123456789012.34});
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    press({"1", "Tab"});
    QTRY_COMPARE(grid.cell(0).toDouble(), 15.0);
    QTRY_VERIFY(Grid::editor());
    QCOMPARE(grid.view->currentIndex().row(), 1);
    QCOMPARE(Grid::editor()->text(), QStringLiteral("123456789012.34"));
    press({"Delete", "9", "Backtab"});
    QTRY_COMPARE(grid.cell(1).toDouble(), 923456789012.34);
    QTRY_VERIFY(Grid::editor());
    QCOMPARE(grid.view->currentIndex().row(), 0);
    QCOMPARE(Grid::editor()->text(), QStringLiteral("15.00"));
    press({"Escape"});
    QTRY_VERIFY(!Grid::editor());
  }

  // A key typed on the view opens the cell and is typed into the editor, at
  // the caret at the start, as in an editor opened by F2.
  void openedByTyping_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("committed");
    QTest::newRow("5") << QVariant(5.0) << QVariant(75.0);
    QTest::newRow("an empty cell") << QVariant() << QVariant(7.0);
  }
  void openedByTyping() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, committed);
    Grid grid(kNumberBox, {value});
    QVERIFY(grid.activate());
    grid.view->setFocus();
    grid.view->setCurrentIndex(grid.model.index(0, 0));
    QTest::keyClick(grid.view, Qt::Key_7);
    QTRY_VERIFY(Grid::editor());
    press({"Enter"});
    QTRY_VERIFY(!Grid::editor());
    QVERIFY2(same(grid.cell(0), committed),
             qPrintable(describe(grid.cell(0)) + " against " + describe(committed)));
  }

  // Escape closes the editor without writing what was typed; the focus
  // returns to the view.
  void escapeCancels() {
    Grid grid(kNumberBox, {5.0});
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    press({"1", "Escape"});
    QTRY_VERIFY(!Grid::editor());
    QCOMPARE(grid.cell(0), QVariant(5.0));
    QTRY_VERIFY(grid.view->hasFocus());
  }

  // The focus leaving the editor (a click on another widget) commits.
  void focusLossCommits() {
    Grid grid(kSpinner, {5.0});
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    press({"4"});
    QTest::mouseClick(grid.other, Qt::LeftButton);
    QTRY_VERIFY(grid.other->hasFocus());
    QTRY_COMPARE(grid.cell(0), QVariant(45.0));
  }

  // An editor the view closes (a reset) lives on until the event loop
  // deletes it; losing the focus to the next editor, its line edit is not
  // taken for an editor of the view's.
  void reopenedBeforeTheEventLoop() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("editor")));
    Grid grid(kNumberBox, {5.0});
    for (int i = 0; i < 3; ++i) {
      grid.view->edit(grid.model.index(0, 0));
      QCoreApplication::processEvents();
      grid.view->reset();
    }
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    press({"1", "Enter"});
    QTRY_COMPARE(grid.cell(0), QVariant(15.0));
  }

  // An error the editor reports while the user types reaches the
  // delegate's error signal.
  void editorErrorsReachTheDelegate() {
    Grid grid(kNumberBox, {5.0});
    QSignalSpy errors(&grid.delegate, &VekTextDelegate::error);
    QVERIFY(grid.activate());
    grid.open(0);
    QTRY_VERIFY(Grid::editor());
    connect(Grid::editor(), &VekTextWidget::change,
            [] { throw vektext::Error(vektext::ErrorNumber::Overflow); });
    press({"1"});
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0][0].toInt(), 6);
    press({"Escape"});
  }

  // The cells' text: numbers as the control shows them, the text box's
  // text, anything else as QStyledItemDelegate shows it.
  void displayText_data() {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << kNumberBox << QVariant(5) << "5.00";
    QTest::newRow("15 characters") << kNumberBox << QVariant(123456789012.34) << "123456789012.34";
    QTest::newRow("rounded, minus lost") << kNumberBox << QVariant(-0.001) << "0.00";
    QTest::newRow("whole numbers, ties to even") << QVariantMap{{"DecPlaces", 0}} << QVariant(2.5) << "2";
    QTest::newRow("a number box placed anew") << QVariantMap() << QVariant(12.75) << "13";
    QTest::newRow("spinner") << QVariantMap{{"Style", 2}, {"DecPlaces", 1}, {"MaxValue", 10}} << QVariant(3)
                             << "3.0";
    QTest::newRow("text in a number column") << kNumberBox << QVariant("abc") << "abc";
    QTest::newRow("text box, a number") << kTextBox << QVariant(123456789012.34) << "123456789012.34";
    QTest::newRow("text box, a text") << kTextBox << QVariant("abc") << "abc";
  }
  void displayText() {
    QFETCH(QVariantMap, stored);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const VekTextDelegate delegate(stored);
    QCOMPARE(delegate.displayText(value, QLocale::c()), text);
  }

  // With the locale's separator on, the numeric cells and the editors show
  // the view's locale's separator; the text box style and the model keep
  // the point.
  void localeDecimalPoint() {
    const QLocale german(QLocale::German, QLocale::Germany);
    VekTextDelegate number(kNumberBox);
    QCOMPARE(number.displayText(4.25, german), QStringLiteral("4.25"));  // off by default
    number.setLocaleDecimalPoint(true);
    QCOMPARE(number.displayText(4.25, german), QStringLiteral("4,25"));
    QCOMPARE(number.displayText(4.25, QLocale::c()), QStringLiteral("4.25"));
    VekTextDelegate text(kTextBox);
    text.setLocaleDecimalPoint(true);
    QCOMPARE(text.displayText(4.25, german), QStringLiteral("4.25"));

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 4.25);
    QWidget parent;
    parent.setLocale(german);
    std::unique_ptr<QWidget> editor(number.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto* box = qobject_cast<VekTextWidget*>(editor.get());
    QVERIFY(box);
    QVERIFY(box->localeDecimalPoint());
    number.setEditorData(box, model.index(0, 0));
    QCOMPARE(box->txtBox()->text(), QStringLiteral("4,25"));
    QCOMPARE(box->value(), 4.25);
  }

  // A value the control cannot show is shown as Qt shows it.
  void displayTextOfInfinity() {
    const VekTextDelegate delegate(kNumberBox);
    const QStyledItemDelegate plain;
    QCOMPARE(delegate.displayText(kInfinity, QLocale::c()), plain.displayText(kInfinity, QLocale::c()));
  }
};

QTEST_MAIN(DelegateTest)
#include "tst_delegate.moc"
