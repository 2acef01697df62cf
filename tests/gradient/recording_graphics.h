#pragma once
// Test doubles: graphics that log every call before passing it on to the
// software surface, message boxes that keep what they were asked to show,
// and a picture that logs its member reads.

#include <optional>
#include <string>
#include <vector>

#include "vektext/gradient/software_graphics.h"

namespace vektext::testing {

struct DrawnLine {
  PointL from, to;
  std::int32_t colour;
};

class RecordingGraphics final : public WindowGraphics {
 public:
  explicit RecordingGraphics(SoftwareGraphics& inner) : inner_(inner) {}

  std::vector<std::string> calls;  // "LockWindowUpdate", "LockWindowUpdate 0", "GetClientRect", ...
  std::vector<DrawnLine> lines;    // every LineTo with the pen that was selected for it
  std::vector<Handle> locks;       // LockWindowUpdate's arguments in order

  std::int32_t LockWindowUpdate(Handle hWnd) override {
    calls.push_back(hWnd == 0 ? "LockWindowUpdate 0" : "LockWindowUpdate");
    locks.push_back(hWnd);
    return inner_.LockWindowUpdate(hWnd);
  }
  std::int32_t GetClientRect(Handle hWnd, Rect& rc) override {
    calls.push_back("GetClientRect");
    return inner_.GetClientRect(hWnd, rc);
  }
  Handle CreatePen(std::int32_t style, std::int32_t width, std::int32_t colour) override {
    calls.push_back("CreatePen");
    Handle h = inner_.CreatePen(style, width, colour);
    penColour_ = colour;
    return h;
  }
  Handle SelectObject(Handle hDC, Handle object) override {
    calls.push_back("SelectObject");
    return inner_.SelectObject(hDC, object);
  }
  std::int32_t MoveToEx(Handle hDC, std::int32_t x, std::int32_t y, PointL* previous) override {
    calls.push_back("MoveToEx");
    position_ = {x, y};
    return inner_.MoveToEx(hDC, x, y, previous);
  }
  std::int32_t LineTo(Handle hDC, std::int32_t x, std::int32_t y) override {
    calls.push_back("LineTo");
    lines.push_back({position_, {x, y}, penColour_});
    return inner_.LineTo(hDC, x, y);
  }
  std::int32_t DeleteObject(Handle object) override {
    calls.push_back("DeleteObject");
    return inner_.DeleteObject(object);
  }
  std::int32_t GetPixel(Handle hDC, std::int32_t x, std::int32_t y) override {
    calls.push_back("GetPixel");
    return inner_.GetPixel(hDC, x, y);
  }

 private:
  SoftwareGraphics& inner_;
  PointL position_;
  std::int32_t penColour_ = 0;
};

struct ShownBox {
  std::string prompt;
  std::int32_t style;
  std::optional<std::string> title;
};

class RecordingMessages final : public MessageBoxes {
 public:
  std::vector<ShownBox> shown;
  void MsgBox(const std::string& prompt, std::int32_t style,
              const std::optional<std::string>& title) override {
    shown.push_back({prompt, style, title});
  }
};

// A software picture whose member reads are logged into the same call list.
class LoggingPicture final : public SoftwarePicture {
 public:
  LoggingPicture(SoftwareGraphics& g, Handle hWnd, std::vector<std::string>& log)
      : SoftwarePicture(g, hWnd), log_(log) {}
  Handle hWnd() override {
    log_.push_back("hWnd");
    return SoftwarePicture::hWnd();
  }
  Handle hDC() override {
    log_.push_back("hDC");
    return SoftwarePicture::hDC();
  }
  std::int32_t Point(float x, float y) override {
    log_.push_back("Point");
    return SoftwarePicture::Point(x, y);
  }
  void PSet(float x, float y, std::int32_t colour) override {
    log_.push_back("PSet " + std::to_string(colour));
    SoftwarePicture::PSet(x, y, colour);
  }

 private:
  std::vector<std::string>& log_;
};

// A surface, the logging graphics and message boxes around it, and a painter.
struct PaintFixture {
  SoftwareGraphics software;
  RecordingGraphics graphics{software};
  RecordingMessages messages;
  Handle window = 0;

  Handle makeWindow(std::int32_t w, std::int32_t h, std::int32_t colour = 0xFFFFFF) {
    window = software.createWindow(w, h, colour);
    return window;
  }
  LoggingPicture picture() { return LoggingPicture(software, window, graphics.calls); }
  PixelSurface& surface() { return *software.surface(window); }
};

}  // namespace vektext::testing
