#pragma once
// Units and values that differ between the control and Qt: twips and pixels,
// the platform's 32-bit colour values and Qt's colours, the control's font
// objects and QFont. Pure functions of their arguments, tested directly.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <cstdint>

#include "vektext/platform/system_colours.h"
#include "vektext/runtime/variant.h"

class QPaintDevice;
class QScreen;

namespace vektext::qt {

// Twips (1/1440 inch) and pixels at one logical resolution. The control's
// geometry is kept in twips exactly as the control set it; pixels are derived
// from the twips at every use, so nothing drifts when the resolution or the
// size changes and the control reads back what it wrote.
class TwipsScale {
 public:
  static constexpr double kTwipsPerInch = 1440.0;
  static constexpr double kStandardDpi = 96.0;  // where no screen tells otherwise

  TwipsScale(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
  // The logical resolution of a widget (or any paint device).
  static TwipsScale of(const QPaintDevice& device);
  // The logical resolution of a screen (items of Qt Quick, windows); the
  // primary screen's for none, and 96 dpi when there is no screen at all.
  static TwipsScale of(const QScreen* screen);

  // An edge in twips to the nearest pixel, kept within what a widget accepts.
  int pixelsX(double twips) const;
  int pixelsY(double twips) const;
  // A rectangle in twips to pixels. Edges are rounded, not sizes, so two
  // rectangles that meet in twips also meet in pixels.
  QRect pixelRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const;
  QSize pixelSize(std::int32_t width, std::int32_t height) const;

  // Positions with their fractions (mouse positions).
  double exactPixelsX(double twips) const { return twips * dpiX_ / kTwipsPerInch; }
  double exactPixelsY(double twips) const { return twips * dpiY_ / kTwipsPerInch; }
  // Pixel positions to twips (mouse positions: fractions are kept).
  double twipsX(double pixels) const { return pixels * kTwipsPerInch / dpiX_; }
  double twipsY(double pixels) const { return pixels * kTwipsPerInch / dpiY_; }
  // Pixel lengths to the nearest whole twips.
  std::int32_t wholeTwipsX(int pixels) const;
  std::int32_t wholeTwipsY(int pixels) const;

 private:
  double dpiX_;  // logical dots per inch across
  double dpiY_;  // logical dots per inch down
};

// The colour a value (vektext/platform/system_colours.h) stands for; a system colour is looked up in the palette
// through the role that plays the same part in Qt.
QColor resolveColour(std::int32_t value, const QPalette& palette);
// A Qt colour as a plain colour value (its alpha is dropped).
std::int32_t colourValue(const QColor& colour);

// The control's font objects and Qt's fonts. The character set has no Qt
// counterpart: it travels in the font object and is 0 for a font from Qt.
QFont toQFont(const Font& font, const QFont& base);
FontRef fromQFont(const QFont& font, double dpiY);

}  // namespace vektext::qt
