// The item as a TableView's delegate (table_view.qml, the example of
// qml/README.md) over a QStandardItemModel, offscreen, with real keys: each
// cell shows its number exactly; Enter and the focus leaving write back what
// the user typed and nothing else.

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardItemModel>
#include <QtTest>
#include <algorithm>

#include "vek_text_item.h"

using vektext::qml::VekTextItem;

class TableViewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void editACell() {
    QStandardItemModel lines(0, 1);
    for (double value : {5.0, 123456789012.34, 5.125}) {
      auto* item = new QStandardItem;
      item->setData(value, Qt::EditRole);
      lines.appendRow(item);
    }
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));
    view.rootContext()->setContextProperty(QStringLiteral("lines"), &lines);
    view.setSource(QUrl::fromLocalFile(QStringLiteral(VEKTEXT_TESTS_DIR "/qml/table_view.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The delegate items, by their row.
    const auto cells = [&] {
      QList<VekTextItem*> found;
      for (QQuickItem* item : view.rootObject()->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (auto* box = qobject_cast<VekTextItem*>(item)) found << box;
      }
      std::sort(found.begin(), found.end(), [](VekTextItem* a, VekTextItem* b) { return a->y() < b->y(); });
      return found;
    };
    QTRY_COMPARE(cells().size(), 3);
    const auto cell = [&](int row) { return cells().at(row); };
    QTRY_COMPARE(cell(1)->property("text").toString(), QStringLiteral("123456789012.34"));
    QCOMPARE(cell(0)->property("text").toString(), QStringLiteral("5.00"));
    QCOMPARE(cell(2)->property("text").toString(), QStringLiteral("5.12"));

    // Enter without typing writes nothing: 5.125 stays as the model holds it.
    cell(2)->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(lines.data(lines.index(2, 0)).toDouble(), 5.125);

    // Typed at the start, then Enter.
    cell(1)->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_8);
    QTest::keyClick(&view, Qt::Key_Return);
    QVERIFY(lines.data(lines.index(1, 0)).toDouble() == 823456789012.34);
    QCOMPARE(cell(1)->property("text").toString(), QStringLiteral("823456789012.34"));

    // Typed, then Tab: the focus leaving the cell writes it back.
    cell(0)->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_1);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTRY_COMPARE(lines.data(lines.index(0, 0)).toDouble(), 15.0);
  }
};

QTEST_MAIN(TableViewTest)
#include "tst_table_view.moc"
