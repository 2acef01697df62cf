#pragma once
// The window and drawing functions on in-memory pixel surfaces: windows with
// one device context each, pens, a current position, the screen-update lock
// and the system colours. SoftwarePicture is the picture object over one of
// its windows. Used by the headless host and the command line.
//
// The functions a painter calls for every line (MoveToEx, CreatePen,
// SelectObject, LineTo, DeleteObject) are defined below the class, inline:
// a caller that holds a SoftwareGraphics itself (the class is final) makes
// the same calls in the same order as through the interface, compiled to
// direct code. A handle carries its kind in its top byte and its slot + 1 in
// the rest, so that a handle of the wrong kind or a stale one is recognised
// and refused with 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "vektext/gradient/graphics_api.h"
#include "vektext/gradient/pixel_surface.h"

namespace vektext {

class SoftwareGraphics final : public WindowGraphics {
 public:
  SoftwareGraphics();
  ~SoftwareGraphics() override;
  SoftwareGraphics(const SoftwareGraphics&) = delete;
  SoftwareGraphics& operator=(const SoftwareGraphics&) = delete;

  // A window whose client area is width x height pixels of `colour` (a
  // system colour is resolved). Raises Out of memory for a size beyond
  // PixelSurface's limits.
  Handle createWindow(std::int32_t width, std::int32_t height, std::int32_t colour);
  void destroyWindow(Handle hWnd);                 // its pen goes back; a held lock is released
  Handle deviceContext(Handle hWnd) const;         // 0 when there is no such window
  PixelSurface* surface(Handle hWnd);              // nullptr when there is no such window
  Handle lockedWindow() const { return locked_; }  // 0 when none is locked
  std::size_t livePens() const;                    // pens created and not yet deleted

  class DeviceContext;

  std::int32_t LockWindowUpdate(Handle hWnd) override;
  std::int32_t GetClientRect(Handle hWnd, Rect& rc) override;
  Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) override;
  Handle SelectObject(Handle hDC, Handle object) override;
  std::int32_t MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) override;
  std::int32_t LineTo(Handle hDC, std::int32_t x, std::int32_t y) override;
  std::int32_t DeleteObject(Handle object) override;
  std::int32_t GetPixel(Handle hDC, std::int32_t x, std::int32_t y) override;

 private:
  enum Kind : std::int32_t { WindowKind = 1, DcKind = 2, PenKind = 3 };
  static constexpr std::int32_t kSlotBits = 24;
  static constexpr std::int32_t kSlotMask = (1 << kSlotBits) - 1;
  static constexpr Handle kStockPen = (PenKind << kSlotBits) | 1;
  static constexpr std::uint32_t kStockColour = 0x000000;  // black

  // Kind and slot + 1 added rather than or-ed: the same bits (slot + 1 stays
  // below 2^24), and the compiler sees that slotOf gives the slot back.
  static Handle makeHandle(Kind kind, std::size_t slot) {
    return static_cast<Handle>((kind << kSlotBits) + static_cast<std::int32_t>(slot + 1));
  }
  // The slot of a handle of `kind`; a number beyond every slot otherwise (a
  // handle of another kind, or with no slot, differs by 2^24 or more, or
  // wraps round).
  static std::uint32_t slotOf(Handle handle, Kind kind) {
    return static_cast<std::uint32_t>(handle) - static_cast<std::uint32_t>(makeHandle(kind, 0));
  }

  struct alignas(32) Window {               // a power of two in size, so that finding one is a shift
    std::unique_ptr<PixelSurface> surface;  // null once destroyed
    PointL position;                        // the device context's current position
    Handle pen;                             // the device context's selected pen
    std::uint32_t penColour;                // and its colour
  };
  static constexpr std::int32_t kDeleted = -1;
  struct alignas(16) Pen {  // a power of two in size, so that finding one is a shift
    std::uint32_t colour = 0;
    // Device contexts that hold it (not counted for the stock pen), or
    // kDeleted for a slot that holds no pen.
    std::int32_t selections = kDeleted;
    std::uint32_t nextFree = 0;  // while deleted: the next free slot, 0 for none
  };
  Window* windowOf(Handle hWnd) { return liveWindow(slotOf(hWnd, WindowKind)); }
  Window* windowOfDc(Handle hDC) { return liveWindow(slotOf(hDC, DcKind)); }
  Window* liveWindow(std::uint32_t slot) {
    if (slot >= windows_.size()) return nullptr;
    Window& w = windows_[slot];
    return w.surface ? &w : nullptr;
  }
  Pen* penOf(Handle hPen) {
    const std::uint32_t slot = slotOf(hPen, PenKind);
    if (slot >= pens_.size()) return nullptr;
    Pen& p = pens_[slot];
    return p.selections != kDeleted ? &p : nullptr;
  }
  Handle createPenInNewSlot(std::uint32_t colour);

  std::vector<Window> windows_;  // index = handle's low bits − 1
  std::vector<Pen> pens_;        // slot 0 is the stock black pen
  std::uint32_t freePen_ = 0;    // the first free slot, 0 for none (slot 0 is never free)
  Handle locked_ = 0;
};

// The drawing calls of SoftwareGraphics for a caller that makes many of them
// on one device context: the painter makes six for every line. Each call
// has exactly the result and the effect of the SoftwareGraphics call of the
// same name; what differs is where the state lives meanwhile. While the
// device context has the stock pen selected, the object holds its state
// (the current position) and the head of the free pen slots itself, and it
// keeps one pen slot of its own, taken from the free list: the pen it
// creates lives there until it is deleted, and the slot then stays here as
// the first free one, for the next pen. The calls of a line then step
// through four phases:
//
//   phase     the device context has   CreatePen  SelectObject(own)  SelectObject(stock)  DeleteObject(own)
//   Ready     the stock pen selected   -> Held
//   Held      the stock pen; own pen              -> Selected                              -> Ready
//   Selected  its own pen selected                                   -> Held
//   Other     anything else: every call is made by SoftwareGraphics
//
// so that each is a check of the phase and a few values at hand, with no
// handle looked up in the tables and nothing written there. (The checks are
// kept apart where the compiler would otherwise read two 32-bit values just
// written as one 64-bit one: such a read waits until the writes are done,
// about 2 ns a line.) Any other call (another device context,
// another pen, a pen refused, no free slot) gives the state back to
// SoftwareGraphics, is made there, and takes the state again; so does the
// end of the object. Meanwhile SoftwareGraphics must not be used directly,
// and no window may be created or destroyed.
class SoftwareGraphics::DeviceContext {
 public:
  // Takes over the drawing state of `hDC` until it ends.
  DeviceContext(SoftwareGraphics& graphics, Handle hDC) : g_(graphics), hDC_(hDC) { checkOut(); }
  ~DeviceContext() { checkIn(); }
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // The calls of SoftwareGraphics of the same names.
  std::int32_t MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) {
    if (hDC != hDC_ || phase_ == Other) return passOn([&] { return g_.MoveToEx(hDC, x, y, previous); });
    if (previous) *previous = position_;
    position_ = PointL{x, y};
    return 1;
  }
  Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) {
    if (style != 0 || width > 1 || phase_ != Ready)
      return passOn([&] { return g_.CreatePen(style, width, colour); });
    // The pen stays here, in this object's own slot, and the table learns
    // of it only if it outlives this object or a call is passed on.
    if (slot_ == 0) {  // the first free slot becomes this object's own
      if (freeHead_ == 0) return passOn([&] { return g_.CreatePen(style, width, colour); });
      slot_ = freeHead_;
      freeHead_ = g_.pens_[slot_].nextFree;
    }
    held_ = makeHandle(PenKind, slot_);
    heldColour_ = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
    phase_ = Held;
    return held_;
  }
  Handle SelectObject(Handle hDC, Handle object) {
    if (hDC == hDC_ && object == held_ && phase_ == Held) {
      phase_ = Selected;
      return kStockPen;
    }
    if (hDC == hDC_ && object == kStockPen && phase_ == Selected) {
      phase_ = Held;
      return held_;
    }
    return passOn([&] { return g_.SelectObject(hDC, object); });
  }
  std::int32_t LineTo(Handle hDC, std::int32_t x, std::int32_t y) {
    if (hDC != hDC_ || phase_ == Other) return passOn([&] { return g_.LineTo(hDC, x, y); });
    surface_->drawLine(position_, PointL{x, y}, phase_ == Selected ? heldColour_ : kStockColour);
    position_ = PointL{x, y};
    return 1;
  }
  // The pen held here, no longer selected: its slot stays here, the first
  // free one.
  std::int32_t DeleteObject(Handle object) {
    if (object != held_ || phase_ != Held) return passOn([&] { return g_.DeleteObject(object); });
    phase_ = Ready;
    return 1;
  }

  // The calls a painter makes for each line of a sweep, with a pen of its
  // own: for k = 0 .. count − 1, MoveToEx(hDC, from + k × step),
  // CreatePen(0, 1, colours[k]), SelectObject(hDC, pen), LineTo(hDC, to +
  // k × step), SelectObject(hDC, the pen it gave back), DeleteObject(pen),
  // with the effects of those calls (their results are not given). Every
  // end point must fit 32 bits. Once the device context is Ready with a
  // slot of its own, each line's calls go Ready, Held, Selected, Held,
  // Ready in that slot and leave nothing behind but the line, the current
  // position and the last pen's colour: the lines from there on go to the
  // surface at once, when their colours are plain ones (as a pen keeps
  // them). The lines before, and all of them otherwise, are made call by
  // call.
  void drawSweep(Handle hDC, PointL from, PointL to, PointL step, const std::int32_t* colours,
                 std::int32_t count) {
    auto moved = [&](PointL p, std::int32_t k) { return PointL{p.X + k * step.X, p.Y + k * step.Y}; };
    auto callByCall = [&](std::int32_t k) {
      const PointL a = moved(from, k), b = moved(to, k);
      MoveToEx(hDC, a.X, a.Y, nullptr);
      const Handle pen = CreatePen(0, 1, colours[k]);
      const Handle previous = SelectObject(hDC, pen);
      LineTo(hDC, b.X, b.Y);
      SelectObject(hDC, previous);
      DeleteObject(pen);
    };
    std::int32_t k = 0;
    for (; k < count && !(hDC == hDC_ && phase_ == Ready && slot_ != 0); ++k) callByCall(k);
    std::int32_t beyond = 0;  // bits beyond a plain colour in any of the rest
    for (std::int32_t i = k; i < count; ++i) beyond |= colours[i];
    if ((static_cast<std::uint32_t>(beyond) & ~0xFFFFFFu) != 0) {
      for (; k < count; ++k) callByCall(k);  // a pen keeps only the low 24 bits
      return;
    }
    if (k == count) return;
    // Plain colours are the same numbers unsigned (a signed and an unsigned
    // integer of one size may name the same storage).
    surface_->drawLines(moved(from, k), moved(to, k), step,
                        reinterpret_cast<const std::uint32_t*>(colours + k),
                        static_cast<std::size_t>(count - k));
    position_ = moved(to, count - 1);
    held_ = makeHandle(PenKind, slot_);
    heldColour_ = static_cast<std::uint32_t>(colours[count - 1]);
  }

 private:
  enum Phase { Ready, Held, Selected, Other };

  // The state from SoftwareGraphics, and back.
  void checkOut() {
    Window* w = g_.windowOfDc(hDC_);
    phase_ = w && w->pen == kStockPen ? Ready : Other;
    if (phase_ == Other) return;
    window_ = w;
    surface_ = w->surface.get();
    position_ = w->position;
    freeHead_ = g_.freePen_;
    slot_ = 0;
  }
  void checkIn() {
    if (phase_ == Other) return;
    if (slot_ != 0 && phase_ == Ready) {  // a free slot, at the head of the list
      g_.pens_[slot_].nextFree = freeHead_;
      freeHead_ = slot_;
    } else if (slot_ != 0) {  // a pen; only this device context can have selected it
      g_.pens_[slot_] = Pen{heldColour_, phase_ == Selected ? 1 : 0, 0};
    }
    slot_ = 0;
    g_.freePen_ = freeHead_;
    window_->position = position_;
    window_->pen = phase_ == Selected ? held_ : kStockPen;
    window_->penColour = phase_ == Selected ? heldColour_ : kStockColour;
    phase_ = Other;
  }
  template <class Call>
  std::int32_t passOn(Call&& call) {
    checkIn();
    const std::int32_t result = call();
    checkOut();
    return result;
  }

  SoftwareGraphics& g_;
  const Handle hDC_;
  Phase phase_ = Other;
  // Outside Other:
  Window* window_ = nullptr;         // the device context's window
  PixelSurface* surface_ = nullptr;  // and surface
  PointL position_;                  // the current position
  std::uint32_t freeHead_ = 0;       // the first free pen slot in the table, 0 for none
  std::uint32_t slot_ = 0;           // this object's own slot, 0 for none: in Ready a free
                                     // slot before freeHead_, else the pen held here
  // In Held and Selected:
  Handle held_ = 0;               // the pen held here
  std::uint32_t heldColour_ = 0;  // and its colour
};

// The picture object of one window: pixel coordinates, (0, 0) top left.
class SoftwarePicture : public PictureObject {
 public:
  // The picture of window `hWnd` of `graphics`.
  SoftwarePicture(SoftwareGraphics& graphics, Handle hWnd) : graphics_(graphics), hWnd_(hWnd) {}
  Handle hWnd() override { return hWnd_; }
  Handle hDC() override { return graphics_.deviceContext(hWnd_); }
  std::int32_t Point(float x, float y) override;
  void PSet(float x, float y, std::int32_t colour) override;

 protected:
  SoftwareGraphics& graphics_;  // where its window is
  Handle hWnd_;                 // its window
};

// ---- the functions called for every line ----

inline Handle SoftwareGraphics::CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) {
  // The surface draws solid lines one pixel wide; other pens are refused.
  if (style != 0 || width > 1) return 0;
  // A pen's colour is a plain one: the top byte is not part of it.
  const auto plain = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
  if (freePen_ == 0) return createPenInNewSlot(plain);
  const std::size_t slot = freePen_;
  Pen& p = pens_[slot];
  freePen_ = p.nextFree;
  p = Pen{plain, 0, 0};
  return makeHandle(PenKind, slot);
}

inline Handle SoftwareGraphics::SelectObject(Handle hDC, Handle object) {
  Window* w = windowOfDc(hDC);
  Pen* next = penOf(object);
  if (!w || !next) return 0;
  const Handle previous = w->pen;
  // The stock pen is never deleted, so whether it is selected never matters.
  if (previous != kStockPen)
    if (Pen* p = penOf(previous)) --p->selections;
  if (object != kStockPen) ++next->selections;
  w->pen = object;
  w->penColour = next->colour;
  return previous;
}

inline std::int32_t SoftwareGraphics::MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) {
  Window* w = windowOfDc(hDC);
  if (!w) return 0;
  if (previous) *previous = w->position;
  w->position = PointL{x, y};
  return 1;
}

inline std::int32_t SoftwareGraphics::LineTo(Handle hDC, std::int32_t x, std::int32_t y) {
  Window* w = windowOfDc(hDC);
  if (!w) return 0;
  w->surface->drawLine(w->position, PointL{x, y}, w->penColour);
  w->position = PointL{x, y};
  return 1;
}

inline std::int32_t SoftwareGraphics::DeleteObject(Handle object) {
  Pen* p = penOf(object);
  // The stock pen is never deleted, nor a pen still selected somewhere.
  if (!p || object == kStockPen || p->selections > 0) return 0;
  p->selections = kDeleted;
  p->nextFree = freePen_;
  freePen_ = slotOf(object, PenKind);
  return 1;
}

}  // namespace vektext
