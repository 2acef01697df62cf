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

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "events.h"

class QQmlEngine;

namespace vektext {
class vekText;
class ControlSite;
}  // namespace vektext

namespace vektext::qml {

class TxtBoxInput;

// One line declares a property of the control to QML, under its name in
// lower camel case with a change signal: its accessors read and write it by
// the control's own property table, so a declaration being made stages its
// writes and reads back its own values, and errors go to the error signal.
#define VEKTEXT_ITEM_PROPERTY(Type, name, Getter, Setter, Key)        \
  Q_PROPERTY(Type name READ Getter WRITE Setter NOTIFY name##Changed) \
                                                                      \
 public:                                                              \
  Type Getter() const {                                               \
    return readProperty(Key).value<Type>();                           \
  }                                                                   \
  void Setter(Type value) {                                           \
    writeProperty(Key, QVariant::fromValue(value));                   \
  }                                                                   \
  Q_SIGNAL void name##Changed();

class VekTextItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(VekText)
  // ---- the control's properties (QML's side: errors go to the error signal) ----
  VEKTEXT_ITEM_PROPERTY(int, maxLength, maxLength, setMaxLength, "MaxLength")
  VEKTEXT_ITEM_PROPERTY(int, decPlaces, decPlaces, setDecPlaces, "DecPlaces")
  VEKTEXT_ITEM_PROPERTY(double, value, value, setValue, "Value")
  VEKTEXT_ITEM_PROPERTY(QString, text, text, setText, "Text")
  VEKTEXT_ITEM_PROPERTY(int, style, controlStyle, setControlStyle, "Style")
  VEKTEXT_ITEM_PROPERTY(double, increment, increment, setIncrement, "Increment")
  VEKTEXT_ITEM_PROPERTY(double, maxValue, maxValue, setMaxValue, "MaxValue")
  VEKTEXT_ITEM_PROPERTY(double, minValue, minValue, setMinValue, "MinValue")
  VEKTEXT_ITEM_PROPERTY(bool, wrap, wrap, setWrap, "Wrap")
  VEKTEXT_ITEM_PROPERTY(int, alignment, alignment, setAlignment, "Alignment")
  VEKTEXT_ITEM_PROPERTY(int, appearance, appearance, setAppearance, "Appearance")
  VEKTEXT_ITEM_PROPERTY(uint, backColor, backColor, setBackColor, "BackColor")
  VEKTEXT_ITEM_PROPERTY(int, borderStyle, borderStyle, setBorderStyle, "BorderStyle")
  VEKTEXT_ITEM_PROPERTY(QFont, font, font, setFont, "Font")
  VEKTEXT_ITEM_PROPERTY(uint, foreColor, foreColor, setForeColor, "ForeColor")
  VEKTEXT_ITEM_PROPERTY(bool, locked, locked, setLocked, "Locked")
  VEKTEXT_ITEM_PROPERTY(int, selStart, selStart, setSelStart, "SelStart")
  Q_PROPERTY(bool localeDecimalPoint READ localeDecimalPoint WRITE setLocaleDecimalPoint NOTIFY
                 localeDecimalPointChanged)
  Q_PROPERTY(bool hideSelection READ hideSelection CONSTANT)
  Q_PROPERTY(bool multiLine READ multiLine CONSTANT)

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

  // Whether a number box or spinner shows the decimal separator of the
  // application's locale (Qt.locale(): "4,25" in German) in place of the
  // point; false by default, and not a stored property of the control. Only
  // the display changes: text, value, the events, play traces and form files
  // keep the point, and typing or pasting either separator types the point.
  bool localeDecimalPoint() const;
  void setLocaleDecimalPoint(bool localePoint);
  bool hideSelection() const { return true; }  // whether TxtBox hides its selection without the focus
  bool multiLine() const { return false; }     // whether TxtBox holds more than one line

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
  // The constituents (Text2 and UpDown1: null until first shown, and for a
  // control that never shows them) and the text box's input.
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
  // localeDecimalPoint changed.
  void localeDecimalPointChanged();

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
  // The property system's side of every property (VEKTEXT_ITEM_PROPERTY).
  QVariant readProperty(const char* key) const;
  void writeProperty(const char* key, const QVariant& value);

  struct Site;
  Start start_;
  std::unique_ptr<Site> d_;
};

}  // namespace vektext::qml
