#pragma once
// An in-memory picture of 32-bit colour values (red in the lowest byte, as
// everywhere in the painter), with one-pixel lines clipped to it.
//
// Lines that continue a sweep (each the previous one moved by one pixel
// along an axis) are collected and painted together when anything next
// looks at or changes the pixels: every line then costs what its visible
// pixels cost, written row by row. The result is exactly that of drawing
// the lines one by one in order; setSweepBatching(false) draws each line at
// once, the plain way, which the tests compare against.

#include <cstdint>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext {

class PixelSurface {
 public:
  // Raises Out of memory for a size that cannot be held (negative sizes are
  // invalid calls).
  PixelSurface(std::int32_t width, std::int32_t height, std::uint32_t colour);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  std::uint32_t pixel(std::int32_t x, std::int32_t y) const;            // inside only
  void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);  // outside: nothing
  void fill(std::uint32_t colour);
  // Rows top to bottom, width() values each.
  const std::vector<std::uint32_t>& pixels() const;

  // The pixels of the line from a to b, b itself not drawn, in colour.
  void drawLine(PointL a, PointL b, std::uint32_t colour);
  void setSweepBatching(bool on);
  // Paints a collected sweep now. Readers do this themselves; a window does
  // it when its screen updates resume.
  void settle() const;

 private:
  struct Sweep {
    PointL from, to;                     // the first line's ends
    PointL step;                         // from one line to the next; (0, 0) until the second line
    std::vector<std::uint32_t> colours;  // one per line, in drawing order
  };
  bool continuesSweep(PointL a, PointL b) const;

  std::int32_t width_, height_;
  // Both change on a const read when a collected sweep is painted first.
  mutable std::vector<std::uint32_t> pixels_;
  mutable Sweep pending_;
  bool batching_ = true;
};

}  // namespace vektext
