// The headless about dialog: its window with picDraw on the software
// surface, the modal display that no user answers, and the trace lines.

#include "vektext/headless/headless_about.h"

#include "vektext/headless/trace_format.h"
#include "vektext/runtime/convert.h"
#include "vektext/runtime/error.h"
#include "vektext/runtime/number_text.h"

namespace vektext::headless {
namespace {

// The frame of a fixed dialog: 3 pixels on each side, a 22-pixel caption.
constexpr std::int32_t kFrameTwips = 3 * kTwipsPerPixel;
constexpr std::int32_t kCaptionTwips = 22 * kTwipsPerPixel;

// Rounds to the nearest whole pixel rather than truncating, so a design size in twips that falls
// between pixels still lands on the closer one.
std::int32_t pixels(std::int32_t twips) {
  return nearestLong(twips / double{kTwipsPerPixel});
}

}  // namespace

// ---- picture box ----

void HeadlessPictureBox::setBackColor(std::int32_t colour) {
  resolveColour(colour);  // refuses an unknown system colour now, not at the next Cls
  backColor_ = colour;
}

// The back colour is resolved at each Cls, so a system colour paints as whatever it stands for at
// the time of the call.
void HeadlessPictureBox::Cls() {
  graphics_.surface(window_)->fill(resolveColour(backColor_));
}

// ---- form ----

HeadlessAboutForm::HeadlessAboutForm(SoftwareGraphics& graphics, const AboutFormDesign& design,
                                     AboutFormEvents& events,
                                     std::function<void(HeadlessAboutForm&)>& whileShown)
    : graphics_(graphics), design_(design), events_(events), whileShown_(whileShown) {
  // The window's pixel size comes from picDraw's design size in twips; it starts in the
  // button-face colour until the first Cls.
  const Handle hWnd = graphics_.createWindow(pixels(design.picDraw.width), pixels(design.picDraw.height),
                                             systemColour::ButtonFace);
  picture_ = std::make_unique<HeadlessPictureBox>(graphics_, hWnd);
}

// Frees the window the constructor made, through the handle the picture box holds.
HeadlessAboutForm::~HeadlessAboutForm() {
  graphics_.destroyWindow(picture_->hWnd());
}

// Outer size from the client size: a frame on both sides, and for the height the caption as well.
std::int32_t HeadlessAboutForm::width() const {
  return design_.clientWidth + 2 * kFrameTwips;
}

std::int32_t HeadlessAboutForm::height() const {
  return design_.clientHeight + kCaptionTwips + 2 * kFrameTwips;
}

// Only records the position; nothing is drawn or checked.
void HeadlessAboutForm::Move(float left, float top) {
  left_ = left;
  top_ = top;
}

// No user answers: whileShown stands in for one, and if it has not unloaded the form, OK is
// clicked as a user would; an unloaded form shows nothing.
void HeadlessAboutForm::showModal() {
  if (!loaded_) return;
  showing_ = true;
  if (whileShown_) whileShown_(*this);
  if (loaded_) clickOK();
  showing_ = false;
}

void HeadlessAboutForm::unload() {
  loaded_ = false;
  showing_ = false;
}

// ---- platform ----

HeadlessAbout::HeadlessAbout(std::function<void(const std::string& line)> sink) : sink_(std::move(sink)) {}

std::unique_ptr<AboutForm> HeadlessAbout::createAboutForm(const AboutFormDesign& design,
                                                          AboutFormEvents& events) {
  return std::make_unique<HeadlessAboutForm>(graphics_, design, events, whileShown);
}

void HeadlessAbout::setScreenSize(std::int32_t width, std::int32_t height) {
  // Negative sizes are refused before either value is stored, so a failed call changes neither;
  // zero is accepted.
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  screenWidth_ = width;
  screenHeight_ = height;
}

void HeadlessAbout::gradientPainted(float angle, std::int32_t color1, std::int32_t color2, bool drawn) {
  // With no sink the trace line is dropped.
  if (sink_) sink_(aboutLine(angle, color1, color2, drawn));
}

void HeadlessAbout::MsgBox(const std::string& prompt, std::int32_t style,
                           const std::optional<std::string>& title) {
  // Nothing is shown and nothing waits for an answer; the box only becomes a trace line.
  if (sink_) sink_(msgboxLine(prompt, style, title));
}

}  // namespace vektext::headless
