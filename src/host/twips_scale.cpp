/*
 * Converts twips to pixels and pixels to twips on each axis using the scale's horizontal and
 * vertical dpi. It rounds to the nearest whole unit, with halves going up, and clamps pixels to
 * kPixelLimit and twips to the 32-bit range.
 */
#include "vektext/host/twips_scale.h"

#include <algorithm>
#include <cmath>

namespace vektext::host {
namespace {

// Pixel coordinates beyond this are not accepted by a widget's geometry
// (Qt's largest widget size, and far beyond any screen).
constexpr double kPixelLimit = (1 << 24) - 1;

// floor(x + 0.5) rounds halves upward, negative ones too, so -0.5 becomes 0.
int nearestPixel(double twips, double dpi) {
  const double px = std::floor(twips * dpi / TwipsScale::kTwipsPerInch + 0.5);
  return static_cast<int>(std::clamp(px, -kPixelLimit, kPixelLimit));
}

std::int32_t nearestTwips(int pixels, double dpi) {
  const double tw = std::floor(pixels * TwipsScale::kTwipsPerInch / dpi + 0.5);
  return static_cast<std::int32_t>(std::clamp(tw, -2147483648.0, 2147483647.0));
}

}  // namespace

int TwipsScale::pixelsX(double twips) const {
  return nearestPixel(twips, dpiX_);
}
int TwipsScale::pixelsY(double twips) const {
  return nearestPixel(twips, dpiY_);
}

// Both edges are converted and then subtracted, so rectangles that share an edge in twips also
// share it in pixels. Summing in double keeps left + width from overflowing 32 bits.
PixelRect TwipsScale::pixelRectangle(std::int32_t left, std::int32_t top, std::int32_t width,
                                     std::int32_t height) const {
  const int x0 = pixelsX(left);
  const int y0 = pixelsY(top);
  const int x1 = pixelsX(static_cast<double>(left) + width);
  const int y1 = pixelsY(static_cast<double>(top) + height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::int32_t TwipsScale::wholeTwipsX(int pixels) const {
  return nearestTwips(pixels, dpiX_);
}
std::int32_t TwipsScale::wholeTwipsY(int pixels) const {
  return nearestTwips(pixels, dpiY_);
}

}  // namespace vektext::host
