#pragma once
// VekText: the vekText control as a Qt Quick item, the type `VekText` of the
// QML module `VekText`.
//
//   import VekText
//   VekText {
//     style: VekText.AsSpinner; decPlaces: 2; maxValue: 100; value: 5
//     onChange: total.text = value
//     onKeyPress: (event) => { if (event.keyAscii === 53) event.keyAscii = 0 }
//     onError: (number, description) => console.warn(number, description)
//   }
//
// The control's logic runs unchanged behind its host operations; this item
// supplies them with Qt Quick items (TxtBox a TextInput, Text2 the field
// behind the button, UpDown1 a button pair), converts twips and pixels at
// its screen's logical resolution, draws the field's frame as the style of
// Qt Quick Controls draws a field, and turns Qt Quick's events into the
// control's notifications and the control's events into QML signals.
//
// Properties: each of the control's properties under its name in QML's
// lower-camel form, with a change signal (MaxLength is maxLength, BackColor
// backColor, ...). Enabled is the item's own `enabled`. Colours are the
// platform's colour values (0x00BBGGRR, or 0x80000000 + n for system colour
// n, which is shown through the palette).
//
// A declaration is a form load: the values QML gives while it makes the
// item, in whatever order, go straight into the control as stored values,
// without the setters' rules; the first Resize and Paint follow when the
// item is complete. `text` and `selStart`, which that Paint would rewrite
// or move, are set through their setters after it. Not declared, the text of
// a text box is empty. From then on every assignment is the control's
// setter, with its rules (see qml/README.md for the order a program uses).
//
// Notifications: Resize after every change of the item's size, Paint
// queued after it (and when the item is shown), one Paint for a burst.
//
// Errors never reach the QML engine: an error raised while the item handles
// an event, a property, or a call from QML goes to the error signal, ends
// that handling and leaves the control usable.

#include <QFont>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "events.h"

class QQmlEngine;

namespace vektext {
class vekText;
class ControlSite;
}  // namespace vektext

namespace vektext::qml {

class TxtBoxInput;

class VekTextItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(VekText)
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
  Q_PROPERTY(int decPlaces READ decPlaces WRITE setDecPlaces NOTIFY decPlacesChanged)
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(int style READ controlStyle WRITE setControlStyle NOTIFY styleChanged)
  Q_PROPERTY(double increment READ increment WRITE setIncrement NOTIFY incrementChanged)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
  Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY wrapChanged)
  Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
  Q_PROPERTY(int appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
  Q_PROPERTY(uint backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
  Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle NOTIFY borderStyleChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
  Q_PROPERTY(uint foreColor READ foreColor WRITE setForeColor NOTIFY foreColorChanged)
  Q_PROPERTY(bool hideSelection READ hideSelection CONSTANT)
  Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
  Q_PROPERTY(bool multiLine READ multiLine CONSTANT)
  Q_PROPERTY(int selStart READ selStart WRITE setSelStart NOTIFY selStartChanged)

 public:
  // The control's two enumerations. Style keeps any value it is given.
  enum vekStyle { AsTextBox = 0, AsNumBox = 1, AsSpinner = 2 };
  Q_ENUM(vekStyle)
  enum vekBorderStyle { None = 0, FixedSingle = 1 };
  Q_ENUM(vekBorderStyle)

  // How the control starts. PlacedAnew runs InitProperties (a number box
  // with a border), as every item that QML makes does. Bare leaves the
  // fields zero and the constituents as created, makes no notification
  // when it is complete and sends Paint only when asked: the host sends
  // InitProperties or ReadProperties itself through control().
  enum class Start { PlacedAnew, Bare };

  // An item placed anew, as QML makes it, or started as `start` says.
  explicit VekTextItem(QQuickItem* parent = nullptr);
  explicit VekTextItem(Start start, QQuickItem* parent = nullptr);
  ~VekTextItem() override;

  // Makes an item from C++ as QML would, in `engine`'s root context.
  static VekTextItem* create(QQmlEngine& engine, Start start, QQuickItem* parent);

  // ---- the control's properties (QML's side: errors go to the error signal) ----
  int maxLength();  // reading it also hands the stored length to TxtBox, as the control's getter does
  void setMaxLength(int length);
  int decPlaces();  // digits after the point; 0 for whole numbers
  void setDecPlaces(int places);
  double value();  // the number of a number box or spinner
  void setValue(double value);
  QString text();  // the text on show
  void setText(const QString& text);
  int controlStyle();  // text box, number box or spinner (QML's `style`)
  void setControlStyle(int style);
  double increment();  // a spinner's step
  void setIncrement(double increment);
  double maxValue();  // the upper bound, used only while above 0
  void setMaxValue(double value);
  double minValue();  // the lower bound
  void setMinValue(double value);
  bool wrap();  // stepping past one bound goes on from the other
  void setWrap(bool wrap);
  int alignment();  // 0 left, 1 right, 2 centre
  void setAlignment(int alignment);
  int appearance();  // 0 flat, 1 3-D
  void setAppearance(int appearance);
  uint backColor();  // the field's colour (a colour value, as above)
  void setBackColor(uint colour);
  int borderStyle();  // 0 no border, 1 a single line
  void setBorderStyle(int style);
  QFont font();  // the text's font
  void setFont(const QFont& font);
  uint foreColor();  // the text's colour
  void setForeColor(uint colour);
  bool hideSelection() const;  // whether TxtBox hides its selection without the focus
  bool locked();  // the text can be selected and copied, not changed
  void setLocked(bool locked);
  bool multiLine() const;  // whether TxtBox holds more than one line
  int selStart();  // the caret's position, in characters
  void setSelStart(int caret);

  // ---- methods ----
  // Step a spinner as its up-down button does.
  Q_INVOKABLE void stepUp();
  Q_INVOKABLE void stepDown();
  // Shows the modal about dialog and returns when it has closed.
  Q_INVOKABLE void showAboutBox();
  // Sets the control up from stored values (keys as the control stores
  // them: "Value", "MaxLength", "Style", ...), as a form load does: they go
  // straight into the control without the setters' rules, in any order,
  // and the properties not given keep theirs. A Paint follows.
  Q_INVOKABLE void readProperties(const QVariantMap& stored);
  // Queues one Paint (requests made before it runs make one).
  Q_INVOKABLE void requestPaint();

  // ---- the host's side, from C++ ----
  // The outer size in twips, border included. Setting it resizes the item
  // and sends Resize; negative sizes raise error 380. Sizes below 255 x 55
  // twips (the least the control's arrangement fits) lay the control out at
  // that least size, cut off at the item's edges.
  QSize twipsSize() const;
  void setTwipsSize(int width, int height);
  // Whether the item sends Paint itself (after size changes and when shown); true by default.
  bool autoPaint() const;
  void setAutoPaint(bool paint);

  // The control itself, its notifications and properties raising to their caller.
  vektext::vekText& control();
  // The host operations the control runs against (placements in twips).
  vektext::ControlSite& site();
  // The constituents (null while not made) and the text box's handler.
  QQuickItem* txtBox() const;
  QQuickItem* text2() const;
  QQuickItem* upDown1() const;
  TxtBoxInput& box() const;

 Q_SIGNALS:
  // The control's nine events. A handler may change the fields of `event`.
  void change();
  void click();
  void dblClick();
  void keyDown(vektext::qml::VekTextKeyEvent* event);
  void keyPress(vektext::qml::VekTextKeyEvent* event);
  void keyUp(vektext::qml::VekTextKeyEvent* event);
  void mouseDown(vektext::qml::VekTextMouseEvent* event);
  void mouseMove(vektext::qml::VekTextMouseEvent* event);
  void mouseUp(vektext::qml::VekTextMouseEvent* event);
  // Editing finished: the focus left the control, or Enter.
  void editingFinished();
  // A stored property changed (a designer marks its form modified).
  void propertyChanged(const QString& name);
  // An error raised while the item handled an event, a property or a call.
  void error(int number, const QString& description);

  // The properties' change signals.
  void maxLengthChanged();
  void decPlacesChanged();
  void valueChanged();
  void textChanged();
  void styleChanged();
  void incrementChanged();
  void maxValueChanged();
  void minValueChanged();
  void wrapChanged();
  void alignmentChanged();
  void appearanceChanged();
  void backColorChanged();
  void borderStyleChanged();
  void fontChanged();
  void foreColorChanged();
  void lockedChanged();
  void selStartChanged();

 protected:
  void classBegin() override;
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private Q_SLOTS:
  void describeAgain();  // the accessible name changed

 private:
  struct Site;
  Start start_;
  std::unique_ptr<Site> d_;
};

}  // namespace vektext::qml
