#pragma once
// The arguments of the control's key and mouse events as QML sees them: one
// object per event, whose fields a handler may change. The control goes on
// with what the handlers left, as with by-reference arguments:
//
//   VekText {
//     onKeyPress: (event) => { if (event.keyAscii === 53) event.keyAscii = 0 }  // "5" is never typed
//     onKeyDown: (event) => { if (event.keyCode === 38) event.keyCode = 0 }     // Up does not step
//   }
//
// Each VekText keeps one object of each kind and fills it anew for every
// event, as Qt Quick does with its key events: keep the values, not the
// object. A value outside -32768..32767 left in a 16-bit field is an
// overflow (error 6), reported by the error signal; the event ends there.

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <cstdint>

namespace vektext::qml {

// KeyDown and KeyUp: keyCode and shift (Shift 1, Ctrl 2, Alt 4). KeyPress: keyAscii.
class VekTextKeyEvent : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(VekTextKeyEvent)
  QML_UNCREATABLE("VekText makes the arguments of its own key events")
  Q_PROPERTY(int keyCode READ keyCode WRITE setKeyCode)
  Q_PROPERTY(int shift READ shift WRITE setShift)
  Q_PROPERTY(int keyAscii READ keyAscii WRITE setKeyAscii)

 public:
  using QObject::QObject;
  int keyCode() const { return keyCode_; }
  void setKeyCode(int code) { keyCode_ = code; }
  int shift() const { return shift_; }
  void setShift(int shift) { shift_ = shift; }
  int keyAscii() const { return keyAscii_; }
  void setKeyAscii(int code) { keyAscii_ = code; }

  void fill(int keyCode, int shift, int keyAscii) {
    keyCode_ = keyCode;
    shift_ = shift;
    keyAscii_ = keyAscii;
  }

 private:
  int keyCode_ = 0;
  int shift_ = 0;
  int keyAscii_ = 0;
};

// MouseDown, MouseMove, MouseUp: button (left 1, right 2, middle 4), shift,
// and x, y in twips within the text box.
class VekTextMouseEvent : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(VekTextMouseEvent)
  QML_UNCREATABLE("VekText makes the arguments of its own mouse events")
  Q_PROPERTY(int button READ button WRITE setButton)
  Q_PROPERTY(int shift READ shift WRITE setShift)
  Q_PROPERTY(float x READ x WRITE setX)
  Q_PROPERTY(float y READ y WRITE setY)

 public:
  using QObject::QObject;
  int button() const { return button_; }
  void setButton(int button) { button_ = button; }
  int shift() const { return shift_; }
  void setShift(int shift) { shift_ = shift; }
  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }

  void fill(int button, int shift, float x, float y) {
    button_ = button;
    shift_ = shift;
    x_ = x;
    y_ = y;
  }

 private:
  int button_ = 0;
  int shift_ = 0;
  float x_ = 0;
  float y_ = 0;
};

}  // namespace vektext::qml
