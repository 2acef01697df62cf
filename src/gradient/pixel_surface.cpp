// The pixel surface: its size limits, storage allocated on first use, single
// pixels, and lines drawn either at once or collected into a sweep and
// painted together (see sweep_paint.cpp).

#include "vektext/gradient/pixel_surface.h"

#include <algorithm>
#include <new>
#include <string>

#include "line_raster.h"
#include "sweep_paint.h"
#include "wide_vectors.h"

namespace vektext {
namespace {

// The width, once the size is known to be within the limits.
std::int32_t checkedWidth(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidCall);
  if (width > PixelSurface::kMaxSide || height > PixelSurface::kMaxSide ||
      std::int64_t{width} * height > PixelSurface::kMaxPixels)
    throw Error(ErrorNumber::OutOfMemory, std::string(standardDescription(ErrorNumber::OutOfMemory)) +
                                              ": a picture of " + std::to_string(width) + " x " +
                                              std::to_string(height) + " pixels; at most " +
                                              std::to_string(PixelSurface::kMaxSide) + " on a side and " +
                                              std::to_string(PixelSurface::kMaxPixels) + " in all");
  return width;
}

bool isAxisStep(std::int64_t dx, std::int64_t dy) {
  return (dx == 0) != (dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

void paintLine(std::vector<std::uint32_t>& pixels, std::int32_t width, std::int32_t height, PointL a,
               PointL b, std::uint32_t colour) {
  std::uint32_t* data = pixels.data();
  const auto stride = static_cast<std::size_t>(width);
  raster::walkLine(a.X, a.Y, b.X, b.Y, raster::ClipBox{0, 0, width, height},
                   [&](std::int64_t x, std::int64_t y) {
                     data[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = colour;
                   });
}

}  // namespace

PixelSurface::PixelSurface(std::int32_t width, std::int32_t height, std::uint32_t colour)
    : width_(checkedWidth(width, height)),
      height_(height),
      background_(colour),
      work_(std::make_unique<raster::SweepWork>()) {}

PixelSurface::~PixelSurface() = default;

bool PixelSurface::allocate() const {
  if (!pixels_.empty() || width_ == 0 || height_ == 0) return true;
  try {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::uint32_t PixelSurface::pixel(std::int32_t x, std::int32_t y) const {
  settle();
  if (pixels_.empty()) return background_;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void PixelSurface::setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  settle();
  if (!contains(x, y) || (pixels_.empty() && colour == background_)) return;
  if (!allocate()) throw Error(ErrorNumber::OutOfMemory);
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      colour;
}

void PixelSurface::fill(std::uint32_t colour) {
  restartSweep();  // everything collected would be painted over anyway
  if (pixels_.empty()) {
    background_ = colour;
  } else {
    raster::fillPixels(pixels_.data(), colour, pixels_.size());
  }
}

const std::vector<std::uint32_t>& PixelSurface::pixels() const {
  settle();
  if (!allocate()) throw Error(ErrorNumber::OutOfMemory);
  return pixels_;
}

void PixelSurface::setSweepBatching(bool on) {
  settle();
  batching_ = on;
}

void PixelSurface::restartSweep() const {
  pending_.next = pending_.end = nullptr;
}

std::size_t PixelSurface::collected() const {
  return pending_.next ? static_cast<std::size_t>(pending_.next - pending_.colours.data()) : 0;
}

void PixelSurface::drawLines(PointL a, PointL b, PointL step, const std::uint32_t* colours,
                             std::size_t count) {
  Sweep& s = pending_;
  for (std::size_t k = 0; k < count;) {
    const auto at = static_cast<std::int32_t>(k);  // lines fit 32 bits, so their number does
    const PointL from{a.X + at * step.X, a.Y + at * step.Y}, to{b.X + at * step.X, b.Y + at * step.Y};
    // Line k continues the sweep, and so do the lines after it, as far as
    // the sweep has room and their ends fit, when they step as it does.
    if (lanes(from) == s.expectA && lanes(to) == s.expectB && s.next != s.end && s.step.X == step.X &&
        s.step.Y == step.Y) {
      const std::size_t taken = std::min(count - k, static_cast<std::size_t>(s.end - s.next));
      s.next = std::copy(colours + k, colours + k + taken, s.next);
      s.expectA += taken * s.advance;
      s.expectB += taken * s.advance;
      k += taken;
    } else {
      drawLine(from, to, colours[k]);
      ++k;
    }
  }
}

// Lets drawLine take line k of the sweep and those after it, as long as
// there is room for them and their ends fit 32 bits.
void PixelSurface::expectLine(std::size_t k) {
  Sweep& s = pending_;
  const auto at = static_cast<std::int64_t>(k);
  const std::int64_t ends[4] = {s.from.X + at * s.step.X, s.from.Y + at * s.step.Y, s.to.X + at * s.step.X,
                                s.to.Y + at * s.step.Y};
  const std::int32_t steps[4] = {s.step.X, s.step.Y, s.step.X, s.step.Y};
  // The last line whose ends all fit: each end has this many steps left.
  std::int64_t last = static_cast<std::int64_t>(s.colours.size()) - 1;
  for (int i = 0; i < 4; ++i) {
    if (steps[i] > 0) last = std::min(last, at + (INT32_MAX - ends[i]));
    if (steps[i] < 0) last = std::min(last, at + (ends[i] - INT32_MIN));
  }
  s.next = s.colours.data() + k;
  s.end = last >= at ? s.colours.data() + last + 1 : s.next;
  if (s.next == s.end) return;
  // Line k fits, so its ends can be written in lanes; a step adds to X's
  // lane or Y's as a 64-bit number of that lane's units.
  s.expectA = lanes(PointL{static_cast<std::int32_t>(ends[0]), static_cast<std::int32_t>(ends[1])});
  s.expectB = lanes(PointL{static_cast<std::int32_t>(ends[2]), static_cast<std::int32_t>(ends[3])});
  const std::uint64_t unitX = std::bit_cast<std::uint64_t>(PointL{1, 0});
  const std::uint64_t unitY = std::bit_cast<std::uint64_t>(PointL{0, 1});
  s.advance = static_cast<std::uint64_t>(std::int64_t{s.step.X}) * unitX +
              static_cast<std::uint64_t>(std::int64_t{s.step.Y}) * unitY;
}

// Every line drawLine does not take itself: the second line of a sweep, a
// line that starts a new one, a sweep that needs more room, and every line
// when lines are drawn one by one.
void PixelSurface::collect(PointL a, PointL b, std::uint32_t colour) {
  if (a.X == b.X && a.Y == b.Y) return;  // no pixels: the end pixel is not drawn
  if (!batching_) {
    if (allocate()) paintLine(pixels_, width_, height_, a, b, colour);
    return;
  }
  Sweep& s = pending_;
  const std::size_t count = collected();
  if (count > 0) {
    const std::int64_t dx = std::int64_t{a.X} - s.from.X, dy = std::int64_t{a.Y} - s.from.Y;
    const bool sameLine = std::int64_t{b.X} - s.to.X == dx && std::int64_t{b.Y} - s.to.Y == dy;
    const auto k = static_cast<std::int64_t>(count);
    const bool continues =
        sameLine && (count == 1 ? isAxisStep(dx, dy) : dx == k * s.step.X && dy == k * s.step.Y);
    if (continues) {
      if (count == s.colours.size()) {
        try {
          s.colours.resize(2 * count);
        } catch (const std::bad_alloc&) {
          settle();  // paint what there is and go on with this line alone
          collect(a, b, colour);
          return;
        }
      }
      if (count == 1) s.step = {a.X - s.from.X, a.Y - s.from.Y};
      s.colours[count] = colour;
      expectLine(count + 1);
      return;
    }
  }
  settle();
  if (s.colours.empty()) {
    try {
      s.colours.resize(1024);
    } catch (const std::bad_alloc&) {
      if (allocate()) paintLine(pixels_, width_, height_, a, b, colour);
      return;
    }
  }
  s.from = a;
  s.to = b;
  s.step = {0, 0};
  s.colours[0] = colour;
  s.next = s.end = s.colours.data() + 1;  // the second line comes here, to find the step
}

void PixelSurface::settle() const {
  const std::size_t count = collected();
  if (count == 0) return;
  const Sweep& s = pending_;
  if (allocate()) {
    if (count == 1) {
      paintLine(pixels_, width_, height_, s.from, s.to, s.colours.front());
    } else {
      raster::paintSweep(pixels_.data(), width_, height_, s.from, s.to, s.step, s.colours.data(), count,
                         *work_);
    }
  }
  restartSweep();
}

}  // namespace vektext
