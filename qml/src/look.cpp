// The looks of Basic and Fusion, in this order: the style and what the item
// inherits (palette, font), the sizes, then the three drawings.

#include "look.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <algorithm>
#include <optional>

namespace vektext::qml {
namespace {

// ---- the style and what the item inherits ----

struct RoleName {
  QPalette::ColorRole role;
  const char* name;  // the role's name in a QML palette
};
constexpr RoleName kRoles[] = {
    {QPalette::AlternateBase, "alternateBase"},
    {QPalette::Base, "base"},
    {QPalette::BrightText, "brightText"},
    {QPalette::Button, "button"},
    {QPalette::ButtonText, "buttonText"},
    {QPalette::Dark, "dark"},
    {QPalette::Highlight, "highlight"},
    {QPalette::HighlightedText, "highlightedText"},
    {QPalette::Light, "light"},
    {QPalette::Link, "link"},
    {QPalette::LinkVisited, "linkVisited"},
    {QPalette::Mid, "mid"},
    {QPalette::Midlight, "midlight"},
    {QPalette::Shadow, "shadow"},
    {QPalette::Text, "text"},
    {QPalette::ToolTipBase, "toolTipBase"},
    {QPalette::ToolTipText, "toolTipText"},
    {QPalette::Window, "window"},
    {QPalette::WindowText, "windowText"},
    {QPalette::PlaceholderText, "placeholderText"},
};
struct GroupName {
  QPalette::ColorGroup group;
  const char* name;  // the group's name in a QML palette
};
constexpr GroupName kGroups[] = {
    {QPalette::Active, "active"}, {QPalette::Inactive, "inactive"}, {QPalette::Disabled, "disabled"}};

// The `palette` of a QML object that has one (every Item, every Control), as a QPalette.
std::optional<QPalette> paletteProperty(const QObject& object) {
  const QObject* palette = object.property("palette").value<QObject*>();
  if (!palette) return std::nullopt;
  QPalette result;
  for (const GroupName& g : kGroups) {
    const QObject* group = palette->property(g.name).value<QObject*>();
    if (!group) continue;
    for (const RoleName& r : kRoles) {
      const QVariant colour = group->property(r.name);
      if (colour.isValid()) result.setColor(g.group, r.role, colour.value<QColor>());
    }
  }
  return result;
}

// A control of Qt Quick Controls made once per engine, outside any window:
// its palette and font are the style's own. Null when the engine cannot
// make one (QtQuick.Controls is not installed).
QObject* styleProbe(const QQuickItem& item) {
  QQmlEngine* engine = qmlEngine(&item);
  if (!engine) return nullptr;
  static const QString kName = QStringLiteral("vektext-style-probe");
  auto* holder = engine->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
  if (!holder) {
    // The holder also remembers a probe that could not be made.
    holder = new QObject(engine);
    holder->setObjectName(kName);
    QQmlComponent component(engine);
    component.setData("import QtQuick.Controls\nControl {}\n", QUrl());
    if (QObject* probe = component.create()) probe->setParent(holder);
  }
  return holder->children().value(0);
}

// The style's own palette, read from the probe once per engine and again
// only when the application's palette changes (the style's follows it):
// reading a QML palette takes a property read per group and role.
std::optional<QPalette> stylePalette(const QQuickItem& item) {
  const QObject* probe = styleProbe(item);
  if (!probe) return std::nullopt;
  QObject* holder = probe->parent();
  static const char* const kKey =
      "vektextApplicationPalette";  // the application palette's cache key it was read under
  static const char* const kPalette = "vektextStylePalette";
  const qint64 key = QGuiApplication::palette().cacheKey();
  const QVariant cached = holder->property(kPalette);
  if (cached.isValid() && holder->property(kKey).toLongLong() == key) return cached.value<QPalette>();
  const std::optional<QPalette> read = paletteProperty(*probe);
  holder->setProperty(kKey, key);
  holder->setProperty(kPalette, read ? QVariant::fromValue(*read) : QVariant());
  return read;
}

// ---- Fusion's colours, as its controls compute them from the palette ----

QColor outline(const QPalette& p) {
  return p.color(QPalette::Window).darker(140);
}

QColor highlightedOutline(const QPalette& p) {
  QColor c = p.color(QPalette::Highlight).darker(125);
  if (c.value() > 160) c.setHsl(c.hue(), c.saturation(), 160);
  return c;
}

QColor buttonColour(const QPalette& p, bool down) {
  QColor c = p.color(QPalette::Button);
  const int grey = qGray(c.rgb());
  c = c.lighter(100 + std::max(1, (180 - grey) / 6));
  c.setHsv(c.hue(), c.saturation() * 3 / 4, c.value());
  c = c.darker(104);  // not hovered
  if (down) c = c.darker(110);
  return c;
}

// `top` drawn over `bottom` with its alpha.
QColor over(const QColor& top, const QColor& bottom) {
  const float a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                          top.greenF() * a + bottom.greenF() * (1 - a),
                          top.blueF() * a + bottom.blueF() * (1 - a));
}

// ---- rectangles ----

// The rectangles of one drawing. Each drawing keeps one set of rectangle
// nodes, made with its root and reused at every change; the ones a drawing
// does not need are left empty. (Qt 6.4's software renderer places nodes
// added later to a subtree already shown without their item's position, so
// the set never changes once shown.)
class Rectangles {
 public:
  Rectangles(QSGNode& root, QQuickWindow& window, int capacity) : next_(root.firstChild()) {
    if (next_) return;
    for (int i = 0; i < capacity; ++i) {
      QSGRectangleNode* node = window.createRectangleNode();
      node->setRect(QRectF());
      root.appendChildNode(node);
    }
    next_ = root.firstChild();
  }
  ~Rectangles() {
    for (; next_; next_ = next_->nextSibling()) static_cast<QSGRectangleNode*>(next_)->setRect(QRectF());
  }
  Rectangles(const Rectangles&) = delete;
  Rectangles& operator=(const Rectangles&) = delete;

  void fill(const QRectF& rect, const QColor& colour) {
    if (!next_ || rect.width() <= 0 || rect.height() <= 0 || colour.alpha() == 0) return;
    auto* node = static_cast<QSGRectangleNode*>(next_);
    next_ = next_->nextSibling();
    if (node->rect() != rect) node->setRect(rect);
    if (node->color() != colour) node->setColor(colour);
  }

  // A ring `width` pixels wide just inside `rect`. With `rounded`, its corner
  // pixels are half covered, which reads as the style's small radius.
  void ring(const QRectF& rect, qreal width, const QColor& colour, bool rounded = false) {
    if (width <= 0) return;
    const qreal c = rounded ? 1 : 0;
    fill(QRectF(rect.left() + c, rect.top(), rect.width() - 2 * c, width), colour);
    fill(QRectF(rect.left() + c, rect.bottom() - width, rect.width() - 2 * c, width), colour);
    fill(QRectF(rect.left(), rect.top() + width, width, rect.height() - 2 * width), colour);
    fill(QRectF(rect.right() - width, rect.top() + width, width, rect.height() - 2 * width), colour);
    if (!rounded) return;
    QColor half = colour;
    half.setAlphaF(colour.alphaF() / 2);
    for (const QPointF& corner :
         {rect.topLeft(), QPointF(rect.right() - 1, rect.top()), QPointF(rect.left(), rect.bottom() - 1),
          QPointF(rect.right() - 1, rect.bottom() - 1)})
      fill(QRectF(corner, QSizeF(1, 1)), half);
  }

  // A small arrow of `rows` rows centred on `centre`, pointing up or down.
  void arrow(QPointF centre, int rows, bool up, const QColor& colour) {
    const qreal top = std::floor(centre.y() - rows / 2.0);
    for (int i = 0; i < rows; ++i) {
      const int width = 2 * (up ? i : rows - 1 - i) + 1;
      fill(QRectF(std::floor(centre.x() - width / 2.0), top + i, width, 1), colour);
    }
  }

  // A plus or minus sign centred on `centre`.
  void sign(QPointF centre, qreal length, qreal thickness, bool plus, const QColor& colour) {
    fill(QRectF(QPointF(std::floor(centre.x() - length / 2), std::floor(centre.y() - thickness / 2)),
                QSizeF(length, thickness)),
         colour);
    if (plus) {
      fill(QRectF(QPointF(std::floor(centre.x() - thickness / 2), std::floor(centre.y() - length / 2)),
                  QSizeF(thickness, length)),
           colour);
    }
  }

 private:
  QSGNode* next_;  // the next rectangle node to use
};

// The most rectangles each drawing uses.
constexpr int kFrameRectangles = 14;
constexpr int kFieldRectangles = 1;
constexpr int kButtonRectangles = 12;

}  // namespace

Style currentStyle() {
  return QQuickStyle::name().compare(QLatin1String("Basic"), Qt::CaseInsensitive) == 0 ? Style::Basic
                                                                                       : Style::Fusion;
}

QPalette paletteOf(QQuickItem& item) {
  const QPalette application = QGuiApplication::palette();
  const std::optional<QPalette> own = paletteProperty(item);
  const std::optional<QPalette> style = stylePalette(item);
  if (!own) return style.value_or(application);
  if (!style) return *own;
  QPalette result = *style;
  for (const GroupName& g : kGroups) {
    for (const RoleName& r : kRoles) {
      const QColor mine = own->color(g.group, r.role);
      if (mine != application.color(g.group, r.role)) result.setColor(g.group, r.role, mine);
    }
  }
  return result;
}

QFont ambientFontOf(QQuickItem& item) {
  // An ApplicationWindow has a font its controls inherit.
  if (const QQuickWindow* window = item.window()) {
    const QVariant font = window->property("font");
    if (font.isValid()) return font.value<QFont>();
  }
  if (const QObject* probe = styleProbe(item)) {
    const QVariant font = probe->property("font");
    if (font.isValid()) return font.value<QFont>();
  }
  return QGuiApplication::font();
}

qreal textPadding(Style style) {
  return style == Style::Basic ? 6 : 4;
}

qreal fieldHeight(Style style, qreal textHeight) {
  return style == Style::Basic ? std::max<qreal>(textHeight + 12, 40) : std::max<qreal>(textHeight + 8, 24);
}

// ---- the frame ----

void drawFrame(QSGNode& root, QQuickWindow& window, const FrameLook& look, const QPalette& palette) {
  Rectangles r(root, window, kFrameRectangles);
  const QPalette::ColorGroup group = look.enabled ? QPalette::Active : QPalette::Disabled;
  r.fill(look.client, look.field);
  if (look.border <= 0) return;
  const auto border = static_cast<qreal>(look.border);
  if (look.flat) {
    r.ring(look.rect, border, palette.color(group, QPalette::WindowText));
    return;
  }
  const QRectF inner = look.rect.adjusted(1, 1, -1, -1);
  if (look.style == Style::Basic) {
    // A TextField's: one line of mid, two of highlight with the focus.
    if (look.focused) {
      r.ring(look.rect, border, palette.color(group, QPalette::Highlight));
    } else {
      r.ring(look.rect, 1, palette.color(group, QPalette::Mid));
      r.ring(inner, border - 1, look.field);
    }
    return;
  }
  // Fusion's: a rounded outline, a tint of the focus inside it, a faint shadow along the top.
  QPalette colours = palette;
  colours.setCurrentColorGroup(group);
  r.ring(look.rect, 1, look.focused ? highlightedOutline(colours) : outline(colours), true);
  QColor tint = highlightedOutline(colours);
  tint.setAlpha(40);
  r.ring(inner, border - 1, look.focused ? over(tint, look.field) : look.field);
  r.fill(QRectF(look.rect.left() + 2, look.rect.top() + 1, look.rect.width() - 4, 1), QColor(0, 0, 0, 18));
}

void drawField(QSGNode& root, QQuickWindow& window, const QRectF& rect, const QColor& field) {
  Rectangles r(root, window, kFieldRectangles);
  r.fill(rect, field);
}

// ---- the button pair ----

void drawButtons(QSGNode& root, QQuickWindow& window, const ButtonsLook& look, const QPalette& palette) {
  Rectangles r(root, window, kButtonRectangles);
  const QRectF all = look.rect;
  if (all.width() <= 0 || all.height() <= 0) return;
  const QPalette::ColorGroup group = look.enabled ? QPalette::Active : QPalette::Disabled;
  const qreal split = std::floor(all.height() / 2);
  const QRectF upper(all.left(), all.top(), all.width(), split);
  const QRectF lower(all.left(), all.top() + split, all.width(), all.height() - split);
  if (look.style == Style::Basic) {
    // Two buttons of SpinBox's Basic indicators, plus above minus, a line of the field between.
    r.fill(all, look.field);
    const QColor symbol = palette.color(group, look.enabled ? QPalette::ButtonText : QPalette::Mid);
    const qreal thickness = all.width() >= 20 ? 2 : 1;
    const qreal length = std::max<qreal>(3, std::floor(all.width() / 3) * 2 - 1);
    for (int half = 1; half <= 2; ++half) {
      const QRectF button = half == 1 ? upper.adjusted(0, 0, 0, -1) : lower;
      r.fill(button, palette.color(group, look.pressed == half ? QPalette::Mid : QPalette::Button));
      r.sign(button.center(), std::min(length, button.height() - 2), thickness, half == 1, symbol);
    }
    return;
  }
  // Fusion's indicator column: the button colour with a lighter top, an
  // outline at its left, the pressed half darker, small arrows.
  QPalette colours = palette;
  colours.setCurrentColorGroup(group);
  const QColor face = buttonColour(colours, false);
  r.fill(all, face.lighter(102));
  r.fill(QRectF(all.left(), all.top(), all.width(), 1), face.lighter(124));
  if (look.pressed == 1 || look.pressed == 2) {
    r.fill((look.pressed == 1 ? upper : lower).adjusted(1, 1, 0, -1), buttonColour(colours, true));
  }
  r.fill(QRectF(all.left(), all.top(), 1, all.height()), outline(colours));
  // Fusion's arrow image is drawn smooth in ButtonText; its soft edges read
  // as dark grey, which a blend of ButtonText over the face gives in whole pixels.
  QColor symbol = colours.color(QPalette::ButtonText);
  symbol.setAlphaF(look.enabled ? 0.7f : 0.3f);
  symbol = over(symbol, face);
  const int rows = std::clamp(static_cast<int>(std::min(all.width() - 4, split - 2) / 2), 1, 4);
  r.arrow(upper.center() + QPointF(0.5, 0.5), rows, true, symbol);
  r.arrow(lower.center() + QPointF(0.5, 0), rows, false, symbol);
}

}  // namespace vektext::qml
