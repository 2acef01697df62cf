#pragma once
// What `vektext play` needs of a backend: a control in a host, the user's
// actions and the host's notifications, and read-outs of the widgets. The
// headless host is one backend; the Qt adapter offers another, so that the
// same script gives the same trace on both.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vektext/headless/headless_host.h"

namespace vektext {
class vekText;
}

namespace vektext::play {

struct WidgetPlacement {
  std::string name;
  std::int32_t left, top, width, height;  // twips
  bool visible;
};

class PlayBackend {
 public:
  virtual ~PlayBackend() = default;

  // Destroys any previous instance and makes a new one whose observations go
  // to `sink`. The container is 1605 x 495 twips; no notification runs.
  virtual void create(headless::LineSink sink) = 0;
  virtual vekText& control() = 0;

  // The host's side.
  virtual void setSize(std::int32_t width, std::int32_t height) = 0;
  virtual void resize() = 0;
  virtual void paint() = 0;
  virtual void exitFocus() = 0;
  virtual void setHandler(const std::string& event, const std::string& argument, double value) = 0;
  virtual void clearHandler(const std::string& event) = 0;

  // The user's side.
  virtual void type(const std::string& text) = 0;
  virtual void key(std::int16_t keyCode) = 0;
  virtual void caret(std::int32_t position) = 0;
  virtual void select(std::int32_t start, std::int32_t length) = 0;
  virtual void paste(const std::string& text) = 0;
  virtual void click() = 0;
  virtual void dblClick() = 0;
  virtual void mouse(headless::HeadlessTextBox::Mouse what, std::int16_t button, std::int16_t shift, float x,
                     float y) = 0;
  virtual void up() = 0;
  virtual void down() = 0;

  // Read-outs.
  virtual std::string boxText() = 0;
  virtual std::int32_t boxCaret() = 0;
  virtual std::int32_t boxMaxLength() = 0;
  virtual std::array<WidgetPlacement, 3> placements() = 0;  // TxtBox, Text2, UpDown1
  virtual std::vector<std::string> frontToBack() = 0;
};

}  // namespace vektext::play
