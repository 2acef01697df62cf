#pragma once
// The demo's live event log: every event, property notification and error of
// the controls on the form, written as a play trace writes them, each line
// prefixed with the control's name.

#include <QPlainTextEdit>
#include <QString>

namespace vektext::qt {
class VekTextWidget;
}

namespace vektext::demo {

class EventLog : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit EventLog(QWidget* parent = nullptr);

  // Logs everything `widget` tells its host, as `name: line`.
  void watch(qt::VekTextWidget* widget, const QString& name);
  void addLine(const QString& line);
};

}  // namespace vektext::demo
