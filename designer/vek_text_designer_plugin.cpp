#include "vek_text_designer_plugin.h"

#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

#include "vektext/qt/vek_text_widget.h"

namespace vektext::designer {
namespace {

// The widget box icon: a small field with a number and spin arrows, drawn
// here so the plugin needs no resource files.
QIcon drawIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x50, 0x50, 0x50));
  p.setBrush(Qt::white);
  p.drawRect(1, 8, 29, 15);
  p.setFont(QFont(QStringLiteral("Sans Serif"), 7));
  p.drawText(QRect(3, 9, 18, 13), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1.5"));
  p.setBrush(QColor(0x30, 0x60, 0xc0));
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygon({QPoint(23, 14), QPoint(29, 14), QPoint(26, 10)}));
  p.drawPolygon(QPolygon({QPoint(23, 17), QPoint(29, 17), QPoint(26, 21)}));
  return QIcon(picture);
}

}  // namespace

VekTextDesignerPlugin::VekTextDesignerPlugin(QObject* parent) : QObject(parent) {}

QString VekTextDesignerPlugin::name() const {
  return QStringLiteral("vektext::qt::VekTextWidget");
}
QString VekTextDesignerPlugin::group() const {
  return QStringLiteral("VekText");
}
// The widget box's tooltip and What's This; neither is given to placed controls.
QString VekTextDesignerPlugin::toolTip() const {
  return QStringLiteral("VEK Text/Number/Spinner Control");
}
QString VekTextDesignerPlugin::whatsThis() const {
  return QStringLiteral(
      "A text box, a number box with a fixed number of decimals, or a spinner "
      "that steps between a minimum and a maximum, chosen by its Style property. "
      "Set MaxValue before Style for a spinner: its MaxLength follows MaxValue.");
}
QString VekTextDesignerPlugin::includeFile() const {
  return QStringLiteral("vektext/qt/vek_text_widget.h");
}
QIcon VekTextDesignerPlugin::icon() const {
  return drawIcon();
}
bool VekTextDesignerPlugin::isContainer() const {
  return false;
}

QWidget* VekTextDesignerPlugin::createWidget(QWidget* parent) {
  auto* widget = new qt::VekTextWidget(parent);
  if (!designer_) return widget;
  widget->setDesignTime(true);
  // Shown once the property editor's write is over, not inside it.
  QObject::connect(
      widget, &qt::VekTextWidget::error, widget,
      [widget](int number, const QString& description) {
        QMessageBox::warning(widget->window(), QStringLiteral("VEK Text/Number/Spinner"),
                             QStringLiteral("%1 (error %2)").arg(description).arg(number));
      },
      Qt::QueuedConnection);
  return widget;
}

bool VekTextDesignerPlugin::isInitialized() const {
  return initialized_;
}
void VekTextDesignerPlugin::initialize(QDesignerFormEditorInterface* core) {
  if (initialized_) return;
  initialized_ = true;
  designer_ = core != nullptr;
}

// The widget box shows the entry under a readable name; a placed control
// gets no properties beyond its own (no tooltip), and takes its size from
// its size hint.
QString VekTextDesignerPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\" displayname=\"VEK Text/Number/Spinner\">\n"
      " <widget class=\"vektext::qt::VekTextWidget\" name=\"vekText\"/>\n"
      " <customwidgets>\n"
      "  <customwidget>\n"
      "   <class>vektext::qt::VekTextWidget</class>\n"
      "   <propertyspecifications>\n"
      "    <stringpropertyspecification name=\"Text\" notr=\"true\" type=\"singleline\"/>\n"
      "   </propertyspecifications>\n"
      "  </customwidget>\n"
      " </customwidgets>\n"
      "</ui>\n");
}

}  // namespace vektext::designer
