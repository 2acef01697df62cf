// Windows, device contexts and pens over pixel surfaces. A handle carries
// its kind in its top byte and its slot + 1 in the rest, so that a handle of
// the wrong kind or a stale one is recognised and refused with 0.

#include "vektext/gradient/software_graphics.h"

#include <cmath>

#include "vektext/gradient/system_colours.h"
#include "vektext/runtime/convert.h"

namespace vektext {
namespace {

enum Kind : std::int32_t { WindowKind = 1, DcKind = 2, PenKind = 3 };
constexpr std::int32_t kSlotBits = 24;
constexpr std::int32_t kSlotMask = (1 << kSlotBits) - 1;

Handle makeHandle(Kind kind, std::size_t slot) {
  return static_cast<Handle>((kind << kSlotBits) | static_cast<std::int32_t>(slot + 1));
}

// The slot of a handle of `kind`, or -1.
std::int64_t slotOf(Handle handle, Kind kind) {
  if (handle <= 0 || (handle >> kSlotBits) != kind) return -1;
  return (handle & kSlotMask) - 1;
}

constexpr Handle kStockPen = (PenKind << kSlotBits) | 1;

}  // namespace

SoftwareGraphics::SoftwareGraphics() {
  pens_.push_back(Pen{0x000000, 0, true});
}

SoftwareGraphics::~SoftwareGraphics() = default;

SoftwareGraphics::Window* SoftwareGraphics::windowOf(Handle hWnd) {
  const std::int64_t slot = slotOf(hWnd, WindowKind);
  if (slot < 0 || static_cast<std::size_t>(slot) >= windows_.size()) return nullptr;
  Window& w = windows_[static_cast<std::size_t>(slot)];
  return w.surface ? &w : nullptr;
}

SoftwareGraphics::Window* SoftwareGraphics::windowOfDc(Handle hDC) {
  const std::int64_t slot = slotOf(hDC, DcKind);
  if (slot < 0) return nullptr;
  return windowOf(makeHandle(WindowKind, static_cast<std::size_t>(slot)));
}

SoftwareGraphics::Pen* SoftwareGraphics::penOf(Handle hPen) {
  const std::int64_t slot = slotOf(hPen, PenKind);
  if (slot < 0 || static_cast<std::size_t>(slot) >= pens_.size()) return nullptr;
  Pen& p = pens_[static_cast<std::size_t>(slot)];
  return p.live ? &p : nullptr;
}

Handle SoftwareGraphics::createWindow(std::int32_t width, std::int32_t height, std::int32_t colour) {
  if (windows_.size() >= static_cast<std::size_t>(kSlotMask)) throw Error(ErrorNumber::OutOfMemory);
  auto surface = std::make_unique<PixelSurface>(width, height, resolveColour(colour));
  windows_.push_back(Window{std::move(surface), PointL{}, kStockPen});
  ++pens_[0].selections;
  return makeHandle(WindowKind, windows_.size() - 1);
}

void SoftwareGraphics::destroyWindow(Handle hWnd) {
  Window* w = windowOf(hWnd);
  if (!w) return;
  if (Pen* p = penOf(w->pen)) --p->selections;
  w->surface.reset();
  if (locked_ == hWnd) locked_ = 0;
}

Handle SoftwareGraphics::deviceContext(Handle hWnd) const {
  const std::int64_t slot = slotOf(hWnd, WindowKind);
  if (slot < 0 || static_cast<std::size_t>(slot) >= windows_.size()) return 0;
  if (!windows_[static_cast<std::size_t>(slot)].surface) return 0;
  return makeHandle(DcKind, static_cast<std::size_t>(slot));
}

PixelSurface* SoftwareGraphics::surface(Handle hWnd) {
  Window* w = windowOf(hWnd);
  return w ? w->surface.get() : nullptr;
}

std::size_t SoftwareGraphics::livePens() const {
  std::size_t count = 0;
  for (std::size_t i = 1; i < pens_.size(); ++i)
    if (pens_[i].live) ++count;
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

Handle SoftwareGraphics::CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) {
  // The surface draws solid lines one pixel wide; other pens are refused.
  if (style != 0 || width > 1) return 0;
  std::size_t slot;
  if (!freePens_.empty()) {
    slot = freePens_.back();
    freePens_.pop_back();
  } else {
    if (pens_.size() >= static_cast<std::size_t>(kSlotMask)) return 0;
    slot = pens_.size();
    pens_.emplace_back();
  }
  // A pen's colour is a plain one: the top byte is not part of it.
  pens_[slot] = Pen{static_cast<std::uint32_t>(colour) & 0xFFFFFFu, 0, true};
  return makeHandle(PenKind, slot);
}

Handle SoftwareGraphics::SelectObject(Handle hDC, Handle object) {
  Window* w = windowOfDc(hDC);
  Pen* next = penOf(object);
  if (!w || !next) return 0;
  const Handle previous = w->pen;
  if (Pen* p = penOf(previous)) --p->selections;
  ++next->selections;
  w->pen = object;
  return previous;
}

std::int32_t SoftwareGraphics::MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) {
  Window* w = windowOfDc(hDC);
  if (!w) return 0;
  if (previous) *previous = w->position;
  w->position = PointL{x, y};
  return 1;
}

std::int32_t SoftwareGraphics::LineTo(Handle hDC, std::int32_t x, std::int32_t y) {
  Window* w = windowOfDc(hDC);
  if (!w) return 0;
  const Pen* pen = penOf(w->pen);
  w->surface->drawLine(w->position, PointL{x, y}, pen ? pen->colour : 0);
  w->position = PointL{x, y};
  return 1;
}

std::int32_t SoftwareGraphics::DeleteObject(Handle object) {
  Pen* p = penOf(object);
  // The stock pen is never deleted, nor a pen still selected somewhere.
  if (!p || object == kStockPen || p->selections > 0) return 0;
  p->live = false;
  freePens_.push_back(static_cast<std::size_t>(slotOf(object, PenKind)));
  return 1;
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
