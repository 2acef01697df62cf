#pragma once
// Units and values that differ between the control and Qt: twips and pixels,
// the platform's 32-bit colour values and Qt's colours, the control's font
// objects and QFont. Pure functions of their arguments, tested directly.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <cstdint>

#include "vektext/host/twips_scale.h"
#include "vektext/platform/system_colours.h"
#include "vektext/runtime/variant.h"

class QPaintDevice;
class QScreen;

namespace vektext::qt {

// Twips and pixels at one logical resolution (host::TwipsScale), with the
// resolutions of Qt's devices and screens and Qt's rectangles.
class TwipsScale : public host::TwipsScale {
 public:
  using host::TwipsScale::TwipsScale;
  // The logical resolution of a widget (or any paint device).
  static TwipsScale of(const QPaintDevice& device);
  // The logical resolution of a screen (items of Qt Quick, windows); the
  // primary screen's for none, and 96 dpi when there is no screen at all.
  static TwipsScale of(const QScreen* screen);

  QRect pixelRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const;
  QSize pixelSize(std::int32_t width, std::int32_t height) const;
};

// The colour a value (vektext/platform/system_colours.h) stands for; a system colour is looked up in the
// palette through the role that plays the same part in Qt.
QColor resolveColour(std::int32_t value, const QPalette& palette);
// A Qt colour as a plain colour value (its alpha is dropped).
std::int32_t colourValue(const QColor& colour);

// The control's font objects and Qt's fonts. The character set has no Qt
// counterpart: it travels in the font object and is 0 for a font from Qt.
QFont toQFont(const Font& font, const QFont& base);
FontRef fromQFont(const QFont& font, double dpiY);

}  // namespace vektext::qt
