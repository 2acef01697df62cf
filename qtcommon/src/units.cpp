#include "units.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>

namespace vektext::qt {

TwipsScale TwipsScale::of(const QPaintDevice& device) {
  return {static_cast<double>(device.logicalDpiX()), static_cast<double>(device.logicalDpiY())};
}

TwipsScale TwipsScale::of(const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {kStandardDpi, kStandardDpi};
  return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

QRect TwipsScale::pixelRect(std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) const {
  const host::PixelRect r = pixelRectangle(left, top, width, height);
  return {r.x, r.y, r.width, r.height};
}

QSize TwipsScale::pixelSize(std::int32_t width, std::int32_t height) const {
  return {std::max(0, pixelsX(width)), std::max(0, pixelsY(height))};
}

namespace {

struct SystemColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The platform's system colours in index order, each with the palette entry
// that Qt uses for the same part of the screen.
constexpr std::array<SystemColour, systemColour::count> kSystemColours = {{
    {QPalette::Active, QPalette::Mid},                //  0 scroll bar
    {QPalette::Active, QPalette::Dark},               //  1 desktop
    {QPalette::Active, QPalette::Highlight},          //  2 active title bar
    {QPalette::Inactive, QPalette::Highlight},        //  3 inactive title bar
    {QPalette::Active, QPalette::Window},             //  4 menu
    {QPalette::Active, QPalette::Base},               //  5 window background
    {QPalette::Active, QPalette::Shadow},             //  6 window frame
    {QPalette::Active, QPalette::WindowText},         //  7 menu text
    {QPalette::Active, QPalette::Text},               //  8 window text
    {QPalette::Active, QPalette::HighlightedText},    //  9 title bar text
    {QPalette::Active, QPalette::Window},             // 10 active border
    {QPalette::Inactive, QPalette::Window},           // 11 inactive border
    {QPalette::Active, QPalette::Dark},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},          // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},    // 14 highlighted text
    {QPalette::Active, QPalette::Button},             // 15 button face
    {QPalette::Active, QPalette::Dark},               // 16 button shadow
    {QPalette::Disabled, QPalette::Text},             // 17 grey (disabled) text
    {QPalette::Active, QPalette::ButtonText},         // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText},  // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},              // 20 button highlight
    {QPalette::Active, QPalette::Shadow},             // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},           // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},        // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},        // 24 tooltip background
}};

constexpr std::uint32_t kSystemBit = 0x80000000u;

}  // namespace

QColor resolveColour(std::int32_t value, const QPalette& palette) {
  const auto bits = static_cast<std::uint32_t>(value);
  if (bits >= kSystemBit && bits - kSystemBit < kSystemColours.size()) {
    const SystemColour& s = kSystemColours[bits - kSystemBit];
    return palette.color(s.group, s.role);
  }
  return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

std::int32_t colourValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

QFont toQFont(const Font& font, const QFont& base) {
  QFont f = base;
  f.setFamily(QString::fromStdString(font.name));
  if (std::isfinite(font.size) && font.size > 0) f.setPointSizeF(font.size);
  // The weight scale is the same (400 regular, 700 bold); Bold asks for at least 700.
  int weight = std::clamp<int>(font.weight, 1, 1000);
  if (font.bold) weight = std::max(weight, 700);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikethrough);
  return f;
}

FontRef fromQFont(const QFont& font, double dpiY) {
  auto f = std::make_shared<Font>();
  f->name = font.family().toStdString();
  f->size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpiY;
  f->weight = static_cast<std::int16_t>(font.weight());
  f->bold = font.weight() >= QFont::Bold;
  f->italic = font.italic();
  f->underline = font.underline();
  f->strikethrough = font.strikeOut();
  f->charset = 0;
  return f;
}

}  // namespace vektext::qt
