#pragma once
// vektext::qt::VekTextWidget: the vekText control as a Qt Widgets widget.
//
//   auto* amount = new vektext::qt::VekTextWidget(form);  // placed anew: a number box
//   amount->setDecPlaces(2);
//   amount->setValue(12.5);                               // shows 12.50
//   QObject::connect(amount, &vektext::qt::VekTextWidget::change, form, [=] { total(amount->value()); });
//   QObject::connect(amount, &vektext::qt::VekTextWidget::keyPress, [](qint16& KeyAscii) {
//     if (KeyAscii == '5') KeyAscii = 0;                  // this key is never typed
//   });
//   QObject::connect(amount, &vektext::qt::VekTextWidget::error,
//                    [](int number, const QString& description) { qWarning() << number << description; });
//
// The control's logic runs unchanged behind its host operations; this widget
// supplies them with real widgets (TxtBox a line edit, Text2 a field frame,
// UpDown1 an up-down button pair), converts twips and pixels at its logical
// resolution, draws the border and turns Qt's events into the control's
// notifications and the control's events into Qt signals.
//
// Errors: the typed setters and methods below raise vektext::Error to their
// caller, as the control's properties do. Nothing raises into Qt: an error
// while the widget handles a Qt event (a key, a click, a resize, a queued
// Paint) or a property set through Qt's property system is reported by the
// error signal, ends the handling of that event, and leaves the control usable.
//
// Events: the nine signals carry their arguments by reference. A slot
// connected directly (the default within one thread) may change them and the
// control goes on with what the slot left: KeyAscii set to 0 discards the key,
// KeyCode set to 0 stops the arrows stepping a spinner. Queued connections
// cannot carry references.

#include <QFrame>
#include <QtGlobal>
#include <memory>

class QLineEdit;

namespace vektext {
class vekText;
class ControlSite;
}  // namespace vektext

namespace vektext::qt {

class VekTextWidget : public QFrame {
  Q_OBJECT
  // Every property of the control under its own name. Writes through the
  // property system report errors by the error signal instead of raising.
  Q_PROPERTY(int MaxLength READ propMaxLength WRITE propSetMaxLength)
  Q_PROPERTY(int DecPlaces READ decPlaces WRITE propSetDecPlaces)
  Q_PROPERTY(double Value READ value WRITE propSetValue)
  Q_PROPERTY(QString Text READ text WRITE propSetText)
  Q_PROPERTY(vekStyle Style READ controlStyle WRITE propSetStyle)
  Q_PROPERTY(float Increment READ increment WRITE propSetIncrement)
  Q_PROPERTY(double MaxValue READ maxValue WRITE propSetMaxValue)
  Q_PROPERTY(double MinValue READ minValue WRITE propSetMinValue)
  Q_PROPERTY(bool Wrap READ wrap WRITE propSetWrap)
  Q_PROPERTY(int Alignment READ alignment WRITE propSetAlignment)
  Q_PROPERTY(int Appearance READ appearance WRITE propSetAppearance)
  Q_PROPERTY(quint32 BackColor READ backColor WRITE propSetBackColor)
  Q_PROPERTY(vekBorderStyle BorderStyle READ borderStyle WRITE propSetBorderStyle)
  Q_PROPERTY(bool Enabled READ controlEnabled WRITE propSetEnabled)
  Q_PROPERTY(QFont Font READ controlFont WRITE propSetFont)
  Q_PROPERTY(quint32 ForeColor READ foreColor WRITE propSetForeColor)
  Q_PROPERTY(bool HideSelection READ hideSelection)
  Q_PROPERTY(bool Locked READ locked WRITE propSetLocked)
  Q_PROPERTY(bool MultiLine READ multiLine)
  Q_PROPERTY(int SelStart READ selStart WRITE propSetSelStart)
  Q_PROPERTY(bool paintOnShow READ paintOnShow WRITE setPaintOnShow)

 public:
  // The control's two enumerations. Style keeps any value it is given.
  enum vekStyle : int { AsTextBox = 0, AsNumBox = 1, AsSpinner = 2 };
  Q_ENUM(vekStyle)
  enum vekBorderStyle : int { None = 0, FixedSingle = 1 };
  Q_ENUM(vekBorderStyle)

  // How the control starts. PlacedAnew runs InitProperties (a number box
  // with a border). Bare leaves the fields zero and the constituents as
  // created: the host then sends InitProperties or ReadProperties itself
  // through control(), as a form loader does.
  enum class Start { PlacedAnew, Bare };

  explicit VekTextWidget(QWidget* parent = nullptr);
  explicit VekTextWidget(Start start, QWidget* parent = nullptr);
  ~VekTextWidget() override;

  // ---- the control's properties, in its interface order ----
  int maxLength();  // reading it also hands the stored length to TxtBox
  void setMaxLength(int length);
  int decPlaces() const;
  void setDecPlaces(int places);
  double value() const;
  void setValue(double value);
  QString text() const;  // Latin-1: characters beyond it become "?"
  void setText(const QString& text);
  vekStyle controlStyle() const;
  void setControlStyle(int style);
  float increment() const;
  void setIncrement(float increment);
  double maxValue() const;
  void setMaxValue(double value);
  double minValue() const;
  void setMinValue(double value);
  bool wrap() const;
  void setWrap(bool wrap);
  int alignment() const;  // 0 left, 1 right, 2 centre
  void setAlignment(int alignment);
  int appearance() const;  // 0 flat, 1 3-D
  void setAppearance(int appearance);
  // Colours are the platform's colour values: 0x00BBGGRR, or 0x80000000 + n
  // for system colour n, which is shown through the palette (resolvedColour).
  quint32 backColor() const;
  void setBackColor(quint32 colour);
  vekBorderStyle borderStyle() const;
  void setBorderStyle(int style);
  bool controlEnabled() const;
  void setControlEnabled(bool enabled);
  QFont controlFont() const;
  void setControlFont(const QFont& font);
  quint32 foreColor() const;
  void setForeColor(quint32 colour);
  bool hideSelection() const;
  bool locked() const;
  void setLocked(bool locked);
  bool multiLine() const;
  int selStart() const;
  void setSelStart(int caret);

  // The Qt colour a colour value stands for, system colours resolved
  // through this widget's palette.
  QColor resolvedColour(quint32 colour) const;

  // ---- the host's side ----
  // Steps a spinner as its up-down button does.
  void stepUp();
  void stepDown();
  // The outer size in twips, border included. Setting it resizes the widget
  // and sends Resize; negative sizes raise error 380.
  QSize twipsSize() const;
  void setTwipsSize(int width, int height);
  // Whether the first show queues a Paint (true by default).
  bool paintOnShow() const;
  void setPaintOnShow(bool paint);

  // The control itself: its variant properties, persistence and
  // notifications, each raising to its caller.
  vektext::vekText& control();
  // The host operations the control runs against (placements in twips).
  vektext::ControlSite& site();
  // The constituents.
  QLineEdit* txtBox() const;
  QWidget* text2() const;
  QWidget* upDown1() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public Q_SLOTS:
  // Queues one Paint notification (requests made before it runs make one).
  void requestPaint();
  // Shows the modal about dialog and returns when it has closed. An error
  // is reported by the error signal, so that menus may connect to it.
  void showAboutBox();

 Q_SIGNALS:
  // The control's nine events.
  void change();
  void click();
  void dblClick();
  void keyDown(qint16& KeyCode, qint16& Shift);
  void keyPress(qint16& KeyAscii);
  void keyUp(qint16& KeyCode, qint16& Shift);
  void mouseDown(qint16& Button, qint16& Shift, float& X, float& Y);  // X, Y in twips within TxtBox
  void mouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
  void mouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
  // A stored property changed (a designer marks its form modified).
  void propertyChanged(const QString& name);
  // An error raised while the widget handled a Qt event or a property write.
  void error(int number, const QString& description);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The property system's accessors: they never raise.
  int propMaxLength();
  void propSetMaxLength(int length);
  void propSetDecPlaces(int places);
  void propSetValue(double value);
  void propSetText(const QString& text);
  void propSetStyle(vekStyle style);
  void propSetIncrement(float increment);
  void propSetMaxValue(double value);
  void propSetMinValue(double value);
  void propSetWrap(bool wrap);
  void propSetAlignment(int alignment);
  void propSetAppearance(int appearance);
  void propSetBackColor(quint32 colour);
  void propSetBorderStyle(vekBorderStyle style);
  void propSetEnabled(bool enabled);
  void propSetFont(const QFont& font);
  void propSetForeColor(quint32 colour);
  void propSetLocked(bool locked);
  void propSetSelStart(int caret);

  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace vektext::qt
