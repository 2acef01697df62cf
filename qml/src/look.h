#pragma once
// How the control looks beside Qt Quick Controls: the style in use, the
// colours and font it takes from its surroundings, the sizes the style
// gives a spin box, and the scene-graph nodes of the field's frame, of the
// field behind the button (Text2) and of the button pair (UpDown1).
//
// Basic and Fusion are drawn as those styles draw a TextField and a SpinBox;
// any other style is drawn as Fusion. Everything is made of rectangle nodes,
// which every scene-graph backend draws alike, the software one included.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <cstdint>

class QQuickItem;
class QQuickWindow;
class QSGNode;

namespace vektext::qml {

enum class Style : std::uint8_t { Basic, Fusion };

// The style of Qt Quick Controls in this application.
Style currentStyle();

// The colours a control of the current style would draw with in the item's
// place: where the application set a colour (on the item, an ancestor or the
// window), that colour; elsewhere the style's own.
QPalette paletteOf(QQuickItem& item);

// The font a control of the current style would use in the item's place.
QFont ambientFontOf(QQuickItem& item);

// Pixels between the text and the sides of its box, as the style's fields have them.
qreal textPadding(Style style);
// The height of a spin box of the style whose text is `textHeight` high.
qreal fieldHeight(Style style, qreal textHeight);

// The frame around the whole control and the field inside it.
struct FrameLook {
  Style style = Style::Fusion;
  QRectF rect;           // the whole control
  QRectF client;         // the field inside the border
  int border = 0;        // pixels: 0 none, 1 flat, 2 three-dimensional
  bool flat = false;     // a plain line, whatever the style
  bool focused = false;  // the text box has the keyboard focus
  bool enabled = true;
  QColor field;  // the text box's colour, which fills the field
};
// Replaces the children of `root` by the frame's nodes.
void drawFrame(QSGNode& root, QQuickWindow& window, const FrameLook& look, const QPalette& palette);

// The field behind the button pair: the text box's colour.
void drawField(QSGNode& root, QQuickWindow& window, const QRectF& rect, const QColor& field);

// The button pair: an upper and a lower half with the style's symbols.
struct ButtonsLook {
  Style style = Style::Fusion;
  QRectF rect;
  int pressed = 0;  // 0 none, 1 the upper half, 2 the lower half (drawn down while the pointer is on it)
  bool enabled = true;
  QColor field;  // the text box's colour, between the halves
};
void drawButtons(QSGNode& root, QQuickWindow& window, const ButtonsLook& look, const QPalette& palette);

}  // namespace vektext::qml
