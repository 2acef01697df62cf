#pragma once
// The window and drawing functions on in-memory pixel surfaces: windows with
// one device context each, pens, a current position, the screen-update lock
// and the system colours. SoftwarePicture is the picture object over one of
// its windows. Used by the headless host and the command line.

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
  // system colour is resolved). Raises Out of memory for a size too large.
  Handle createWindow(std::int32_t width, std::int32_t height, std::int32_t colour);
  void destroyWindow(Handle hWnd);          // its pen goes back; a held lock is released
  Handle deviceContext(Handle hWnd) const;  // 0 when there is no such window
  PixelSurface* surface(Handle hWnd);       // nullptr when there is no such window
  Handle lockedWindow() const { return locked_; }
  std::size_t livePens() const;  // pens created and not yet deleted

  std::int32_t LockWindowUpdate(Handle hWnd) override;
  std::int32_t GetClientRect(Handle hWnd, Rect& rc) override;
  Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) override;
  Handle SelectObject(Handle hDC, Handle object) override;
  std::int32_t MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) override;
  std::int32_t LineTo(Handle hDC, std::int32_t x, std::int32_t y) override;
  std::int32_t DeleteObject(Handle object) override;
  std::int32_t GetPixel(Handle hDC, std::int32_t x, std::int32_t y) override;

 private:
  struct Window {
    std::unique_ptr<PixelSurface> surface;  // null once destroyed
    PointL position;                        // the device context's current position
    Handle pen;                             // the device context's selected pen
  };
  struct Pen {
    std::uint32_t colour = 0;
    std::int32_t selections = 0;  // device contexts that hold it
    bool live = false;
  };
  Window* windowOf(Handle hWnd);
  Window* windowOfDc(Handle hDC);
  Pen* penOf(Handle hPen);

  std::vector<Window> windows_;        // index = handle's low bits − 1
  std::vector<Pen> pens_;              // slot 0 is the stock black pen
  std::vector<std::size_t> freePens_;  // slots to reuse
  Handle locked_ = 0;
};

// The picture object of one window: pixel coordinates, (0, 0) top left.
class SoftwarePicture : public PictureObject {
 public:
  SoftwarePicture(SoftwareGraphics& graphics, Handle hWnd) : graphics_(graphics), hWnd_(hWnd) {}
  Handle hWnd() override { return hWnd_; }
  Handle hDC() override { return graphics_.deviceContext(hWnd_); }
  std::int32_t Point(float x, float y) override;
  void PSet(float x, float y, std::int32_t colour) override;

 protected:
  SoftwareGraphics& graphics_;
  Handle hWnd_;
};

}  // namespace vektext
