#pragma once
// What the gradient painter needs of its platform: the window and drawing
// functions it calls, the picture object it paints on, and message boxes.
// The software raster (software_graphics.h) is one implementation; a toolkit
// adapter may offer another. Handles and colours are 32-bit values; a colour
// has red in its lowest byte, green in the next, blue in the third, and a
// negative colour refers to a system colour (system_colours.h).

#include <cstdint>
#include <optional>
#include <string>

#include "vektext/runtime/error.h"

namespace vektext {

using Handle = std::int32_t;  // window, device context or pen; 0 is no object

struct Rect {  // edges in pixels; right and bottom lie just outside
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // pixels
};

struct PointL {               // a pixel position
  std::int32_t X = 0, Y = 0;  // pixels
};

// GetPixel's answer for a position that shows no pixel.
inline constexpr std::int32_t kInvalidColour = -1;

// The window and drawing functions. None raises: failures are reported in
// the results, as the platform does (0 for a failed call or no object).
class WindowGraphics {
 public:
  virtual ~WindowGraphics() = default;
  // Holds the screen updates of hWnd until called with 0. At most one
  // window is locked at a time: locking another while one is held fails.
  virtual std::int32_t LockWindowUpdate(Handle hWnd) = 0;
  // rc = (0, 0, client width, client height); nonzero on success.
  virtual std::int32_t GetClientRect(Handle hWnd, Rect& rc) = 0;
  // A pen of a style, a width in pixels and a colour; 0 when none is left.
  virtual Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) = 0;
  // Selects a pen into a device context; returns the pen it replaced.
  virtual Handle SelectObject(Handle hDC, Handle object) = 0;
  // Moves the current position; the old one goes to previous when given.
  virtual std::int32_t MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) = 0;
  // A line from the current position to (x, y), the end pixel not drawn;
  // (x, y) becomes the current position.
  virtual std::int32_t LineTo(Handle hDC, std::int32_t x, std::int32_t y) = 0;
  // Deletes a pen not selected anywhere; 0 for one that is, or no pen.
  virtual std::int32_t DeleteObject(Handle object) = 0;
  // The colour of a pixel as plain red-green-blue, kInvalidColour outside.
  virtual std::int32_t GetPixel(Handle hDC, std::int32_t x, std::int32_t y) = 0;
};

// OK-only message boxes. A box without a title gets the platform's caption.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows `prompt` in a box of `style` and returns once it is closed.
  virtual void MsgBox(const std::string& prompt, std::int32_t style,
                      const std::optional<std::string>& title) = 0;
};

// A picture object as the painter reaches it: by member name, at run time.
// Each member that an object lacks raises "Object doesn't support this
// property or method" (438), which is why none of them is pure.
class PictureObject {
 public:
  virtual ~PictureObject() = default;
  // Its window and its device context.
  virtual Handle hWnd() { throw Error(ErrorNumber::MemberNotSupported); }
  virtual Handle hDC() { throw Error(ErrorNumber::MemberNotSupported); }
  // The colour of the pixel at (X, Y), -1 where there is none.
  virtual std::int32_t Point(float, float) { throw Error(ErrorNumber::MemberNotSupported); }
  // Sets one pixel, resolving a system colour reference.
  virtual void PSet(float, float, std::int32_t) { throw Error(ErrorNumber::MemberNotSupported); }
};

}  // namespace vektext
