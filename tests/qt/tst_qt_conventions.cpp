// The control among other Qt widgets: its size in layouts next to a
// QDoubleSpinBox and a QLabel, the signals Qt code connects to, and the
// model/view classes that use a widget's user property without glue.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDataWidgetMapper>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "accessibility.h"
#include "constituents.h"
#include "event_log.h"
#include "vektext/qt/vek_text_widget.h"

using vektext::qt::VekTextWidget;

namespace {

// The lowest row of `image` inside `area` that holds a dark pixel: the
// baseline of text without descenders, drawn dark on a light field.
int lowestDarkRow(const QImage& image, const QRect& area) {
  for (int y = area.bottom(); y >= area.top(); --y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 90) return y;
    }
  }
  return -1;
}

}  // namespace

class QtConventionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // As high as a QDoubleSpinBox with the same font and style, within a
  // pixel, for every style of the control; taller with a larger font.
  void heightOfASpinBox_data() {
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<qreal>("points");
    for (const char* style : {"fusion", "windows"}) {
      for (qreal points : {8.25, 12.0, 20.0}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(QLatin1String(style)).arg(points)))
            << QString::fromLatin1(style) << points;
      }
    }
  }
  void heightOfASpinBox() {
    QFETCH(QString, styleName);
    QFETCH(qreal, points);
    std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    QVERIFY(style);
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QWidget form;
    form.setStyle(style.get());
    form.setFont(font);
    auto* spin = new QDoubleSpinBox(&form);
    spin->setStyle(style.get());
    const int expected = spin->sizeHint().height();
    for (int kind : {VekTextWidget::AsTextBox, VekTextWidget::AsNumBox, VekTextWidget::AsSpinner}) {
      auto* box = new VekTextWidget(&form);
      box->setStyle(style.get());
      box->setMaxValue(100);
      box->setControlStyle(kind);
      const QString what =
          QStringLiteral("style %1: %2 against %3").arg(kind).arg(box->sizeHint().height()).arg(expected);
      QVERIFY2(std::abs(box->sizeHint().height() - expected) <= 1, qPrintable(what));
      QVERIFY2(box->minimumSizeHint().height() <= box->sizeHint().height(), qPrintable(what));
      QVERIFY2(box->sizeHint().width() > box->minimumSizeHint().width() / 2, qPrintable(what));
    }
    // The font set through the control itself counts as well.
    auto* box = new VekTextWidget(&form);
    const int before = box->sizeHint().height();
    QFont larger = font;
    larger.setPointSizeF(points * 2);
    box->setControlFont(larger);
    QVERIFY(box->sizeHint().height() > before);
  }

  // In a layout the control keeps the height of its hint, as a spin box
  // does, and a layout squeezing it never raises an error.
  void fixedHeightInLayouts() {
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* box = new VekTextWidget(&form);
    box->setMaxValue(100);
    box->setControlStyle(VekTextWidget::AsSpinner);
    column->addWidget(box);
    EventLog log(*box);
    form.resize(200, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(box->height(), box->sizeHint().height());
    form.resize(20, 300);  // narrower than the control's least width
    QCoreApplication::processEvents();
    QCOMPARE(log.lines, QStringList());
  }

  // Changes of the surroundings (the style, the form's font, the palette,
  // the scale of the form's size) raise no error and leave the control
  // arranged: TxtBox as high as the client area, the button inside it.
  void surroundingsChangeQuietly_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("text box") << int(VekTextWidget::AsTextBox);
    QTest::newRow("number box") << int(VekTextWidget::AsNumBox);
    QTest::newRow("spinner") << int(VekTextWidget::AsSpinner);
  }
  void surroundingsChangeQuietly() {
    QFETCH(int, kind);
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* box = new VekTextWidget(&form);
    column->addWidget(box);
    box->setMaxValue(100);
    box->setControlStyle(kind);
    EventLog log(*box);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("windows")));
    QPalette dark(QColor(40, 40, 40));
    QFont large = form.font();
    large.setPointSize(24);
    QFont small = form.font();
    small.setPointSize(5);
    const std::function<void()> changes[] = {
        [&] { box->setStyle(windows.get()); }, [&] { form.setFont(large); }, [&] { form.setPalette(dark); },
        [&] { form.setFont(small); },          [&] { form.resize(30, 10); }, [&] { box->setStyle(nullptr); },
        [&] { form.resize(400, 200); },
    };
    for (const auto& change : changes) {
      change();
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      if (box->width() < 20) continue;  // cut off below its least size
      QCOMPARE(box->txtBox()->geometry().height(), box->contentsRect().height());
      if (kind == VekTextWidget::AsSpinner) {
        const auto& pair = dynamic_cast<const vektext::qt::QtUpDown&>(box->site().upDown1());
        QVERIFY(box->contentsRect().contains(pair.shownRect()));
      }
    }
    QCOMPARE(box->height(), box->sizeHint().height());
    QCOMPARE(log.lines, QStringList());
  }

  // The number's baseline is level with a label's and a spin box's beside it.
  void baselineBesideALabelAndASpinBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("border");
    QTest::newRow("number box, 3-D border") << int(VekTextWidget::AsNumBox) << 1;
    QTest::newRow("spinner, 3-D border") << int(VekTextWidget::AsSpinner) << 1;
    QTest::newRow("number box, no border") << int(VekTextWidget::AsNumBox) << 0;
  }
  void baselineBesideALabelAndASpinBox() {
    QFETCH(int, kind);
    QFETCH(int, border);
    QWidget form;
    QPalette light = form.palette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    form.setPalette(light);
    auto* row = new QHBoxLayout(&form);
    auto* label = new QLabel(QStringLiteral("Amount"), &form);
    auto* box = new VekTextWidget(&form);
    auto* spin = new QDoubleSpinBox(&form);
    box->setMaxValue(100);
    box->setControlStyle(kind);
    box->setBorderStyle(border);
    box->setValue(42);
    spin->setDecimals(0);
    spin->setValue(42);
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(spin);
    form.setFocusPolicy(Qt::StrongFocus);  // no caret in either box
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setFocus();
    QCoreApplication::processEvents();
    const QImage picture = form.grab().toImage();
    if (qEnvironmentVariableIsSet("VEKTEXT_SAVE_PICTURES"))
      picture.save(QStringLiteral("/tmp/baseline-%1.png").arg(QTest::currentDataTag()));
    auto inside = [](QWidget* w) { return w->geometry().adjusted(4, 4, -4, -4); };
    const int ours =
        lowestDarkRow(picture, inside(box->txtBox()).translated(box->pos()).intersected(inside(box)));
    const int label_ = lowestDarkRow(picture, label->geometry());
    QRect spinText = inside(spin);
    spinText.setRight(spinText.right() - 16);  // leave out the buttons
    const int spins = lowestDarkRow(picture, spinText);
    QVERIFY(ours > 0 && label_ > 0 && spins > 0);
    QVERIFY2(std::abs(ours - label_) <= 1,
             qPrintable(QStringLiteral("%1 against the label's %2").arg(ours).arg(label_)));
    QVERIFY2(std::abs(ours - spins) <= 1,
             qPrintable(QStringLiteral("%1 against the spin box's %2").arg(ours).arg(spins)));
  }

  // valueChanged once per change of Value, whoever made it, and never for
  // an equal value; textChanged once per change of the text.
  void valueAndTextSignals_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("the program sets a value") << "setValue 5" << QList<double>{5} << QStringList{"5.00"};
    QTest::newRow("an equal value") << "setValue 2.5" << QList<double>{} << QStringList{};
    QTest::newRow("a typed digit") << "type 7" << QList<double>{72.5} << QStringList{"72.50"};
    QTest::newRow("the up arrow") << "key Up" << QList<double>{3.5} << QStringList{"3.50"};
    QTest::newRow("a typed letter") << "type a" << QList<double>{} << QStringList{};
    QTest::newRow("stored values") << "read 9" << QList<double>{9} << QStringList{"9.00"};
    QTest::newRow("a length that keeps the value") << "setMaxLength 8" << QList<double>{} << QStringList{};
  }
  void valueAndTextSignals() {
    QFETCH(QString, action);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, texts);
    QWidget form;
    auto* box = new VekTextWidget(&form);
    box->setMaxLength(10);
    box->setDecPlaces(2);
    box->setMaxValue(100);
    box->setControlStyle(VekTextWidget::AsSpinner);
    box->setValue(2.5);
    form.show();
    QCoreApplication::processEvents();
    box->txtBox()->setCursorPosition(0);
    QSignalSpy valueSpy(box, &VekTextWidget::valueChanged);
    QSignalSpy textSpy(box, &VekTextWidget::textChanged);
    const QStringList words = action.split(' ');
    if (words[0] == "setValue") box->setValue(words[1].toDouble());
    if (words[0] == "setMaxLength") box->setMaxLength(words[1].toInt());
    if (words[0] == "type") QTest::keyClicks(box->txtBox(), words[1]);
    if (words[0] == "key") QTest::keyClick(box->txtBox(), Qt::Key_Up);
    if (words[0] == "read") box->readProperties({{"Value", words[1].toDouble()}});
    QCoreApplication::processEvents();
    QList<double> sentValues;
    for (const auto& arguments : valueSpy) sentValues << arguments[0].toDouble();
    QStringList sentTexts;
    for (const auto& arguments : textSpy) sentTexts << arguments[0].toString();
    QCOMPARE(sentValues, values);
    QCOMPARE(sentTexts, texts);
  }

  // editingFinished when the focus leaves the control and on Enter.
  void editingFinished() {
    QWidget form;
    auto* box = new VekTextWidget(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 60);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy finished(box, &VekTextWidget::editingFinished);
    box->setFocus();
    QTRY_VERIFY(box->txtBox()->hasFocus());
    QTest::keyClick(box->txtBox(), Qt::Key_4);
    QCOMPARE(finished.count(), 0);
    QTest::keyClick(box->txtBox(), Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    other->setFocus();
    QTRY_COMPARE(finished.count(), 2);
  }

  // A widget mapper shows the model's value through the user property and
  // writes the user's value back when the focus leaves the control.
  void widgetMapper() {
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), 1.5);
    model.setData(model.index(1, 0), 2.25);
    QWidget form;
    auto* box = new VekTextWidget(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 60);
    box->setMaxLength(8);
    box->setDecPlaces(2);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(box, 0);
    mapper.toFirst();
    QCOMPARE(box->value(), 1.5);
    QCOMPARE(box->text(), QStringLiteral("1.50"));
    mapper.toNext();
    QCOMPARE(box->text(), QStringLiteral("2.25"));
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    QTRY_VERIFY(box->txtBox()->hasFocus());
    box->txtBox()->setCursorPosition(0);
    QTest::keyClick(box->txtBox(), Qt::Key_7);
    QCOMPARE(box->value(), 72.25);
    other->setFocus();
    QTRY_COMPARE(model.data(model.index(1, 0)).toDouble(), 72.25);
  }

  // An item delegate whose editor is the control needs nothing beyond
  // making it: the value goes in and comes back through the user property.
  void itemDelegate() {
    class Delegate : public QStyledItemDelegate {
     public:
      using QStyledItemDelegate::QStyledItemDelegate;
      QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new VekTextWidget(parent);
        editor->setMaxLength(8);
        editor->setDecPlaces(1);
        return editor;
      }
    };
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 4.5);
    QTableView view;
    view.setModel(&model);
    Delegate delegate;
    view.setItemDelegate(&delegate);
    view.show();
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.edit(model.index(0, 0));
    auto* editor = view.findChild<VekTextWidget*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->txtBox()->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("4.5"));
    editor->txtBox()->setCursorPosition(0);
    QTest::keyClick(editor->txtBox(), Qt::Key_9);
    QTest::keyClick(editor->txtBox(), Qt::Key_Return);
    QTRY_COMPARE(model.data(model.index(0, 0)).toDouble(), 94.5);
  }

  // What an assistive tool sees, as of a QDoubleSpinBox: the object with
  // the focus is a spin box (numeric styles) or an editable text (text box
  // style), named from the accessible name or the buddy label; the control
  // holds it as its one child, with nothing unnamed for the arrows.
  void accessibleFocusAndTree_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("spinner named by the program")
        << int(VekTextWidget::AsSpinner) << "Quantity" << int(QAccessible::SpinBox) << "Quantity";
    QTest::newRow("spinner named by its label")
        << int(VekTextWidget::AsSpinner) << "" << int(QAccessible::SpinBox) << "Amount:";
    QTest::newRow("number box") << int(VekTextWidget::AsNumBox) << "" << int(QAccessible::SpinBox)
                                << "Amount:";
    QTest::newRow("text box") << int(VekTextWidget::AsTextBox) << "Customer" << int(QAccessible::EditableText)
                              << "Customer";
  }
  void accessibleFocusAndTree() {
    QFETCH(int, kind);
    QFETCH(QString, accessibleName);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget form;
    auto* row = new QHBoxLayout(&form);
    auto* label = new QLabel(QStringLiteral("&Amount:"), &form);
    auto* box = new VekTextWidget(&form);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    box->setMaxValue(50);
    box->setControlStyle(kind);
    box->setValue(7);
    box->setAccessibleName(accessibleName);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);

    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(int(focused->role()), role);
    QCOMPARE(focused->text(QAccessible::Name), name);
    QVERIFY(focused->state().focused);
    QCOMPARE(focused->text(QAccessible::Value), box->text());
    QCOMPARE(focused->valueInterface() != nullptr, role == QAccessible::SpinBox);
    QVERIFY(focused->textInterface());

    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(control->childCount(), 1);
    QCOMPARE(control->child(0), focused);
    QCOMPARE(focused->parent(), control);
    QVERIFY(control->text(QAccessible::Name).isEmpty());  // said once, by the focused object
  }

  // The value interface keeps a value within the bounds; a change of the
  // value, by the user or through the interface, is announced by the
  // object with the focus.
  void accessibleValue() {
    QWidget form;
    auto* box = new VekTextWidget(&form);
    box->setMaxLength(4);
    box->setMaxValue(50);
    box->setControlStyle(VekTextWidget::AsSpinner);
    box->setMinValue(10);
    box->setValue(20);
    form.show();
    QCoreApplication::processEvents();
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(box->txtBox());
    QAccessibleValueInterface* value = spin->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toDouble(), 10.0);
    QCOMPARE(value->maximumValue().toDouble(), 50.0);
    QList<QObject*> events;
    vektext::qt::watchAnnouncements([&](const QAccessibleEvent& event) {
      if (event.type() == QAccessible::ValueChanged) events.append(event.object());
    });
    value->setCurrentValue(1000);
    QCOMPARE(box->value(), 50.0);
    value->setCurrentValue(-3);
    QCOMPARE(box->value(), 10.0);
    QTest::keyClick(box->txtBox(), Qt::Key_Up);
    QCOMPARE(box->value(), 11.0);
    vektext::qt::watchAnnouncements(nullptr);
    QCOMPARE(events.size(), 3);
    for (QObject* object : events) QCOMPARE(object, box->txtBox());
  }
};

QTEST_MAIN(QtConventionsTest)
#include "tst_qt_conventions.moc"
