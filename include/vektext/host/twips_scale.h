#pragma once
// Twips (1/1440 inch) and pixels at one logical resolution, for every host
// that puts the control on a screen. The control's geometry is kept in twips
// exactly as the control set it; pixels are derived from the twips at every
// use, so nothing drifts when the resolution or the size changes and the
// control reads back what it wrote.

#include <cstdint>

namespace vektext::host {

// A rectangle in whole pixels.
struct PixelRect {
  int x = 0;                                          // left edge
  int y = 0;                                          // top edge
  int width = 0;                                      // pixels across
  int height = 0;                                     // pixels down
  bool operator==(const PixelRect&) const = default;  // the same edges
};

// Converts between twips and pixels at one logical resolution.
class TwipsScale {
 public:
  static constexpr double kTwipsPerInch = 1440.0;  // twips in an inch
  static constexpr double kStandardDpi = 96.0;     // where no screen tells otherwise

  // The scale at `dpiX` across and `dpiY` down, in logical dots per inch.
  TwipsScale(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

  // An edge in twips to the nearest pixel, kept within what a toolkit accepts.
  int pixelsX(double twips) const;
  int pixelsY(double twips) const;
  // A rectangle in twips to pixels. Edges are rounded, not sizes, so two
  // rectangles that meet in twips also meet in pixels.
  PixelRect pixelRectangle(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) const;

  // Positions with their fractions (mouse positions).
  double exactPixelsX(double twips) const { return twips * dpiX_ / kTwipsPerInch; }
  double exactPixelsY(double twips) const { return twips * dpiY_ / kTwipsPerInch; }
  double twipsX(double pixels) const { return pixels * kTwipsPerInch / dpiX_; }
  double twipsY(double pixels) const { return pixels * kTwipsPerInch / dpiY_; }
  // Pixel lengths to the nearest whole twips.
  std::int32_t wholeTwipsX(int pixels) const;
  std::int32_t wholeTwipsY(int pixels) const;

  // The resolution across and down.
  double dpiX() const { return dpiX_; }
  double dpiY() const { return dpiY_; }

 private:
  double dpiX_;  // logical dots per inch across
  double dpiY_;  // logical dots per inch down
};

}  // namespace vektext::host
