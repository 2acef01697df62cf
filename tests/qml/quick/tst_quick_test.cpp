// Runs the Qt Quick Test cases of this folder with the module's import path.
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral(VEKTEXT_QML_IMPORT_DIR));
  }
};

QUICK_TEST_MAIN_WITH_SETUP(vektext_quick, Setup)

#include "tst_quick_test.moc"
