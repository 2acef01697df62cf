// The pixel surface: storage, single pixels, and lines drawn either at once
// or collected into a sweep and painted together (see sweep_paint.cpp).

#include "vektext/gradient/pixel_surface.h"

#include <algorithm>
#include <new>

#include "line_raster.h"
#include "sweep_paint.h"

namespace vektext {
namespace {

// Larger pictures are refused before the allocation is even tried: a
// gigabyte of pixels is far beyond any dialog or picture this draws.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

std::vector<std::uint32_t> allocatePixels(std::int32_t width, std::int32_t height, std::uint32_t colour) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidCall);
  const std::int64_t count = std::int64_t{width} * height;
  if (count > kMaxPixels) throw Error(ErrorNumber::OutOfMemory);
  try {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), colour);
  } catch (const std::bad_alloc&) {
    throw Error(ErrorNumber::OutOfMemory);
  }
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
    : width_(width), height_(height), pixels_(allocatePixels(width, height, colour)) {}

std::uint32_t PixelSurface::pixel(std::int32_t x, std::int32_t y) const {
  settle();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void PixelSurface::setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  settle();
  if (contains(x, y))
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        colour;
}

void PixelSurface::fill(std::uint32_t colour) {
  pending_.colours.clear();  // everything collected would be painted over anyway
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

const std::vector<std::uint32_t>& PixelSurface::pixels() const {
  settle();
  return pixels_;
}

void PixelSurface::setSweepBatching(bool on) {
  settle();
  batching_ = on;
}

bool PixelSurface::continuesSweep(PointL a, PointL b) const {
  const auto& s = pending_;
  if (s.colours.empty()) return false;
  const std::int64_t dx = std::int64_t{a.X} - s.from.X, dy = std::int64_t{a.Y} - s.from.Y;
  if (std::int64_t{b.X} - s.to.X != dx || std::int64_t{b.Y} - s.to.Y != dy) return false;  // not line 0 moved
  if (s.colours.size() == 1) return isAxisStep(dx, dy);
  const auto k = static_cast<std::int64_t>(s.colours.size());
  return dx == k * s.step.X && dy == k * s.step.Y;
}

void PixelSurface::drawLine(PointL a, PointL b, std::uint32_t colour) {
  if (a.X == b.X && a.Y == b.Y) return;  // no pixels: the end pixel is not drawn
  if (!batching_) {
    paintLine(pixels_, width_, height_, a, b, colour);
    return;
  }
  if (continuesSweep(a, b)) {
    if (pending_.colours.size() == 1) pending_.step = {a.X - pending_.from.X, a.Y - pending_.from.Y};
    pending_.colours.push_back(colour);
    return;
  }
  settle();
  pending_.from = a;
  pending_.to = b;
  pending_.step = {0, 0};
  pending_.colours.assign(1, colour);
}

void PixelSurface::settle() const {
  if (pending_.colours.empty()) return;
  if (pending_.colours.size() == 1) {
    paintLine(pixels_, width_, height_, pending_.from, pending_.to, pending_.colours.front());
  } else {
    raster::paintSweep(pixels_.data(), width_, height_, pending_.from, pending_.to, pending_.step,
                       pending_.colours);
  }
  pending_.colours.clear();
}

}  // namespace vektext
