#pragma once
// The forms layer the about dialog runs on: the screen, building the
// dialog's window from its design, the modal display, its picture box, the
// beep, random numbers, and the drawing functions and message boxes its
// gradient uses. Sizes and positions are in twips (1/1440 inch).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vektext/gradient/graphics_api.h"

namespace vektext {

// A place in twips: its left and top edges and its size.
struct TwipsRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // twips
};

// One line of the credits over the dialog's picture.
struct LabelDesign {
  std::string name;            // Label1 .. Label8, Label20
  std::string caption;         // its text
  TwipsRect place;             // within picDraw
  bool bold = false;           // in the bold face
  std::int32_t foreColor = 0;  // drawn with a transparent background
};

// The dialog as designed; the platform builds a window from it.
struct AboutFormDesign {
  std::string caption;                                               // the window's title
  std::int16_t borderStyle = 3;                                      // fixed dialog frame
  bool minButton = false, maxButton = false, showInTaskbar = false;  // all left out
  std::int32_t clientWidth = 0, clientHeight = 0;                    // the window's inside, in twips
  std::vector<std::uint32_t> icon;             // 32 x 32 colour values, rows top to bottom
  TwipsRect picDraw;                           // the picture box, behind everything else
  std::vector<LabelDesign> labels;             // inside picDraw, over its picture
  std::string okCaption;                       // "&" marks the access key
  TwipsRect cmdOK;                             // in front of picDraw
  bool okIsDefault = true, okIsCancel = true;  // Enter and Escape press OK
};

// The picture box: a picture object that also has a background colour.
class PictureBox : public PictureObject {
 public:
  // A system colour reference is kept and resolved when the box is drawn;
  // an unknown one raises Invalid property value.
  virtual void setBackColor(std::int32_t colour) = 0;
  virtual void Cls() = 0;      // clears the picture to the background colour
  virtual void Refresh() = 0;  // shows what has been drawn on it
};

// What the dialog's window tells the dialog.
class AboutFormEvents {
 public:
  virtual ~AboutFormEvents() = default;
  virtual void cmdOK_Click() = 0;  // the OK button was pressed
};

// The dialog's window. It keeps what is drawn on picDraw and shows it.
class AboutForm {
 public:
  virtual ~AboutForm() = default;
  // The outer size: frame and caption included.
  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;
  virtual void Move(float left, float top) = 0;  // places the window on the screen
  virtual PictureBox& picDraw() = 0;             // the picture box, under the credits
  // Shows the window modally, without an owner; returns once it is unloaded.
  virtual void showModal() = 0;
  // Closes the window, ending a modal display; nothing when already closed.
  virtual void unload() = 0;
};

// Everything the about dialog needs of its host (ControlSite::aboutPlatform).
class AboutPlatform {
 public:
  virtual ~AboutPlatform() = default;
  // The screen's size, to centre the dialog on.
  virtual std::int32_t screenWidth() = 0;
  virtual std::int32_t screenHeight() = 0;
  // Builds the window; `events` hears its clicks for as long as it exists.
  virtual std::unique_ptr<AboutForm> createAboutForm(const AboutFormDesign& design,
                                                     AboutFormEvents& events) = 0;
  virtual void beep() = 0;
  virtual float rnd() = 0;                   // 0 <= r < 1
  virtual WindowGraphics& graphics() = 0;    // the drawing functions
  virtual MessageBoxes& messageBoxes() = 0;  // the gradient's error message
  // Told once the gradient has been drawn on picDraw, for hosts that report
  // it (the headless trace); the dialog itself does not look at `drawn`.
  virtual void gradientPainted(float /*angle*/, std::int32_t /*color1*/, std::int32_t /*color2*/,
                               bool /*drawn*/) {}
};

}  // namespace vektext
