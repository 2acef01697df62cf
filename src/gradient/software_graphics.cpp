// Windows, device contexts and pens over pixel surfaces: everything but the
// functions called for every line, which the header defines inline.

#include "vektext/gradient/software_graphics.h"

#include <cmath>

#include "vektext/platform/system_colours.h"
#include "vektext/runtime/convert.h"

namespace vektext {

SoftwareGraphics::SoftwareGraphics() {
  pens_.push_back(Pen{kStockColour, 0, 0});
}

SoftwareGraphics::~SoftwareGraphics() = default;

Handle SoftwareGraphics::createWindow(std::int32_t width, std::int32_t height, std::int32_t colour) {
  if (windows_.size() >= static_cast<std::size_t>(kSlotMask)) throw Error(ErrorNumber::OutOfMemory);
  auto surface = std::make_unique<PixelSurface>(width, height, resolveColour(colour));
  windows_.push_back(Window{std::move(surface), PointL{}, kStockPen, pens_[0].colour});
  return makeHandle(WindowKind, windows_.size() - 1);
}

void SoftwareGraphics::destroyWindow(Handle hWnd) {
  Window* w = windowOf(hWnd);
  if (!w) return;
  if (w->pen != kStockPen)
    if (Pen* p = penOf(w->pen)) --p->selections;
  w->surface.reset();
  if (locked_ == hWnd) locked_ = 0;
}

Handle SoftwareGraphics::deviceContext(Handle hWnd) const {
  const std::uint32_t slot = slotOf(hWnd, WindowKind);
  if (slot >= windows_.size() || !windows_[slot].surface) return 0;
  return makeHandle(DcKind, slot);
}

PixelSurface* SoftwareGraphics::surface(Handle hWnd) {
  Window* w = windowOf(hWnd);
  return w ? w->surface.get() : nullptr;
}

std::size_t SoftwareGraphics::livePens() const {
  std::size_t count = 0;
  for (std::size_t i = 1; i < pens_.size(); ++i)
    if (pens_[i].selections != kDeleted) ++count;
  return count;
}

std::int32_t SoftwareGraphics::LockWindowUpdate(Handle hWnd) {
  if (hWnd == 0) {
    // Updates resume: what was drawn while locked reaches the picture now.
    if (Window* w = windowOf(locked_)) w->surface->settle();
    locked_ = 0;
    return 1;
  }
  if (!windowOf(hWnd) || (locked_ != 0 && locked_ != hWnd)) return 0;
  locked_ = hWnd;
  return 1;
}

std::int32_t SoftwareGraphics::GetClientRect(Handle hWnd, Rect& rc) {
  Window* w = windowOf(hWnd);
  if (!w) return 0;
  rc = Rect{0, 0, w->surface->width(), w->surface->height()};
  return 1;
}

Handle SoftwareGraphics::createPenInNewSlot(std::uint32_t colour) {
  if (pens_.size() >= static_cast<std::size_t>(kSlotMask)) return 0;
  pens_.push_back(Pen{colour, 0, 0});
  return makeHandle(PenKind, pens_.size() - 1);
}

std::int32_t SoftwareGraphics::GetPixel(Handle hDC, std::int32_t x, std::int32_t y) {
  Window* w = windowOfDc(hDC);
  if (!w || !w->surface->contains(x, y)) return kInvalidColour;
  return static_cast<std::int32_t>(w->surface->pixel(x, y));
}

// ---- picture object ----

namespace {

// The pixel a coordinate names, when it is a number within 32 bits.
bool pixelIndex(float v, std::int32_t& index) {
  const double r = roundHalfEven(static_cast<double>(v));
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return false;
  index = static_cast<std::int32_t>(r);
  return true;
}

}  // namespace

std::int32_t SoftwarePicture::Point(float x, float y) {
  PixelSurface* s = graphics_.surface(hWnd_);
  std::int32_t px = 0, py = 0;
  if (!s || !pixelIndex(x, px) || !pixelIndex(y, py) || !s->contains(px, py)) return -1;
  return static_cast<std::int32_t>(s->pixel(px, py));
}

void SoftwarePicture::PSet(float x, float y, std::int32_t colour) {
  // Where there is no pixel nothing is set and the colour is not looked at:
  // putting back what Point read there (-1) must not fail.
  PixelSurface* s = graphics_.surface(hWnd_);
  std::int32_t px = 0, py = 0;
  if (!s || !pixelIndex(x, px) || !pixelIndex(y, py) || !s->contains(px, py)) return;
  s->setPixel(px, py, resolveColour(colour));
}

}  // namespace vektext
