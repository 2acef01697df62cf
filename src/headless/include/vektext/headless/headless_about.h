#pragma once
// The about dialog's platform in the headless host: a screen of 1920 x 1080
// pixels, windows drawn on the software surface, and the trace lines
// "beep", "msgbox STYLE TEXT TITLE" and "about angle=D color1=N color2=N
// draw=B" (once the picture is painted). A modal dialog is handed to
// `whileShown`, which may look at it and close it; a dialog still open
// afterwards closes as if OK had been clicked, since no user will.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vektext/about/about_platform.h"
#include "vektext/about/pseudo_random.h"
#include "vektext/gradient/software_graphics.h"
#include "vektext/platform/system_colours.h"

namespace vektext::headless {

// The headless screen's resolution: 96 pixels per inch.
inline constexpr std::int32_t kTwipsPerPixel = 15;

// The about dialog's picture box, on a window of the software raster.
class HeadlessPictureBox final : public PictureBox {
 public:
  // The picture box on window `hWnd` of `graphics`.
  HeadlessPictureBox(SoftwareGraphics& graphics, Handle hWnd)
      : graphics_(graphics), window_(hWnd), picture_(graphics, hWnd) {}
  Handle hWnd() override { return picture_.hWnd(); }
  Handle hDC() override { return picture_.hDC(); }
  std::int32_t Point(float x, float y) override { return picture_.Point(x, y); }
  void PSet(float x, float y, std::int32_t colour) override { picture_.PSet(x, y, colour); }
  void setBackColor(std::int32_t colour) override;
  void Cls() override;
  void Refresh() override { ++refreshes_; }

  // What a test looks at: the background colour, the Refresh calls so far
  // and the pixels.
  std::int32_t backColor() const { return backColor_; }
  int refreshes() const { return refreshes_; }
  const PixelSurface& surface() const { return *graphics_.surface(window_); }

 private:
  SoftwareGraphics& graphics_;
  Handle window_;
  SoftwarePicture picture_;
  std::int32_t backColor_ = systemColour::ButtonFace;
  int refreshes_ = 0;
};

// The about dialog's window: shown modally, it runs whileShown instead of
// waiting for the user.
class HeadlessAboutForm final : public AboutForm {
 public:
  // The window built from `design`, telling `events` of its clicks.
  HeadlessAboutForm(SoftwareGraphics& graphics, const AboutFormDesign& design, AboutFormEvents& events,
                    std::function<void(HeadlessAboutForm&)>& whileShown);
  ~HeadlessAboutForm() override;

  std::int32_t width() const override;
  std::int32_t height() const override;
  void Move(float left, float top) override;
  PictureBox& picDraw() override { return *picture_; }
  void showModal() override;
  void unload() override;

  // The user's side and what a test looks at.
  void clickOK() { events_.cmdOK_Click(); }
  bool loaded() const { return loaded_; }
  bool shownModally() const { return showing_; }
  float left() const { return left_; }
  float top() const { return top_; }
  const AboutFormDesign& design() const { return design_; }
  const HeadlessPictureBox& picture() const { return *picture_; }

 private:
  SoftwareGraphics& graphics_;
  const AboutFormDesign& design_;
  AboutFormEvents& events_;
  std::function<void(HeadlessAboutForm&)>& whileShown_;
  std::unique_ptr<HeadlessPictureBox> picture_;
  float left_ = 0, top_ = 0;
  bool loaded_ = true;
  bool showing_ = false;
};

// The about dialog's platform of the headless host: a 1920 x 1080 screen,
// the software raster, and the beep and message boxes as lines of the trace.
class HeadlessAbout final : public AboutPlatform, private MessageBoxes {
 public:
  // Writes its lines (beep, msgbox, the gradient) to `sink`.
  explicit HeadlessAbout(std::function<void(const std::string& line)> sink);

  std::int32_t screenWidth() override { return screenWidth_; }
  std::int32_t screenHeight() override { return screenHeight_; }
  std::unique_ptr<AboutForm> createAboutForm(const AboutFormDesign& design, AboutFormEvents& events) override;
  void beep() override {
    if (sink_) sink_("beep");
  }
  float rnd() override { return random_->next(); }
  WindowGraphics& graphics() override { return graphics_; }
  MessageBoxes& messageBoxes() override { return *this; }
  void gradientPainted(float angle, std::int32_t color1, std::int32_t color2, bool drawn) override;

  // The generator to draw from; it may outlive this host (a script's seed
  // holds across `create`). Each host starts with its own, seeded with 0.
  void useRandom(std::shared_ptr<PseudoRandom> random) { random_ = std::move(random); }
  void setScreenSize(std::int32_t width, std::int32_t height);  // twips
  SoftwareGraphics& software() { return graphics_; }            // the raster it draws on
  // Called while a dialog is shown modally (see the top of this file).
  std::function<void(HeadlessAboutForm&)> whileShown;

 private:
  void MsgBox(const std::string& prompt, std::int32_t style,
              const std::optional<std::string>& title) override;

  std::function<void(const std::string& line)> sink_;
  std::shared_ptr<PseudoRandom> random_ = std::make_shared<PseudoRandom>();
  SoftwareGraphics graphics_;
  std::int32_t screenWidth_ = 1920 * kTwipsPerPixel;
  std::int32_t screenHeight_ = 1080 * kTwipsPerPixel;
};

}  // namespace vektext::headless
