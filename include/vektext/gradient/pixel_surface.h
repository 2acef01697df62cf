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
//
// The pixels are allocated when the picture is first drawn on or written
// to; until then every pixel shows the colour it was made with, so that a
// picture nothing is drawn on costs nothing. The lists a sweep needs are
// kept from one sweep to the next: drawing the same picture again allocates
// nothing.

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext {

namespace raster {
struct SweepWork;
}

class PixelSurface {
 public:
  // The largest picture. 2^28 pixels (1 GiB) bound its memory and the time
  // to write it; 2^16 on a side bounds the number of lines a sweep draws
  // across it (about 2.4 times its longer side), which would otherwise make
  // a 2^27 x 2 picture, within the first limit, draw 300 million lines.
  static constexpr std::int32_t kMaxSide = 1 << 16;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

  // Raises Out of memory for a size beyond the limits (negative sizes are
  // invalid calls). Allocates nothing yet.
  PixelSurface(std::int32_t width, std::int32_t height, std::uint32_t colour);
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  // Its size in pixels, and whether (x, y) lies on it.
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  std::uint32_t pixel(std::int32_t x, std::int32_t y) const;  // inside only
  // Outside: nothing. Out of memory when the pixels cannot be allocated.
  void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
  void fill(std::uint32_t colour);
  // Rows top to bottom, width() values each. Out of memory when the pixels
  // cannot be allocated.
  const std::vector<std::uint32_t>& pixels() const;

  // The pixels of the line from a to b, b itself not drawn, in colour. A
  // line that continues the sweep being collected is one comparison and one
  // store; nothing is raised (a line that cannot be drawn for want of memory
  // is left out).
  void drawLine(PointL a, PointL b, std::uint32_t colour);
  // drawLine for k = 0 .. count − 1 from a + k × step to b + k × step in
  // colours[k], every end fitting 32 bits. The lines that continue the
  // sweep being collected are taken at once: their colours are copied.
  void drawLines(PointL a, PointL b, PointL step, const std::uint32_t* colours, std::size_t count);
  void setSweepBatching(bool on);
  // Paints a collected sweep now. Readers do this themselves; a window does
  // it when its screen updates resume.
  void settle() const;

 private:
  struct Sweep {
    PointL from, to;                     // the first line's ends
    PointL step;                         // from one line to the next; (0, 0) until the second line
    std::vector<std::uint32_t> colours;  // one per line; its size is the room for them
    // The ends of the next line that continues the sweep, each point as the
    // 64 bits of its two coordinates with X's sign bit flipped, and what
    // moves them on. The flip puts X in 0 .. 2^32 − 1 as an unsigned lane,
    // so that adding the step of a sideways sweep never carries into Y
    // while X stays within 32 bits; next..end leaves out the lines whose
    // ends would not. Lines that match are stored at next.
    std::uint64_t expectA = 0, expectB = 0, advance = 0;
    std::uint32_t* next = nullptr;
    std::uint32_t* end = nullptr;
  };
  static std::uint64_t lanes(PointL p) { return std::bit_cast<std::uint64_t>(p) ^ kFlipX; }
  static constexpr std::uint64_t kFlipX = std::bit_cast<std::uint64_t>(PointL{INT32_MIN, 0});
  void collect(PointL a, PointL b, std::uint32_t colour);
  void expectLine(std::size_t k);
  std::size_t collected() const;
  void restartSweep() const;
  bool allocate() const;  // false when the memory is not there

  std::int32_t width_, height_;
  std::uint32_t background_;  // every pixel's colour until they are allocated
  // These change on a const read when a collected sweep is painted first.
  mutable std::vector<std::uint32_t> pixels_;  // empty until allocated
  mutable Sweep pending_;
  std::unique_ptr<raster::SweepWork> work_;
  bool batching_ = true;
};

inline void PixelSurface::drawLine(PointL a, PointL b, std::uint32_t colour) {
  Sweep& s = pending_;
  if (lanes(a) == s.expectA && lanes(b) == s.expectB && s.next != s.end) {
    *s.next++ = colour;
    s.expectA += s.advance;
    s.expectB += s.advance;
    return;
  }
  collect(a, b, colour);
}

}  // namespace vektext
