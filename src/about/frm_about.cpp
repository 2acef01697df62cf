// frmAbout's procedures, in the order they run: the load handling (centre,
// clear picDraw to the button face, a new painter, DrawBackground, beep),
// DrawBackground itself, and the OK button. None handles errors: they go to
// whoever called ShowAboutBox. A failed drawing is absorbed by Draw.

#include "about/frm_about.h"

#include "vektext/platform/system_colours.h"
#include "vektext/runtime/convert.h"

namespace vektext {

frmAbout::frmAbout(AboutPlatform& platform) : platform_(platform) {
  form_ = platform_.createAboutForm(design(), *this);
  Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::Show() {
  form_->showModal();
}

void frmAbout::Unload() {
  form_->unload();
}

void frmAbout::Form_Load() {
  const double left = (static_cast<double>(platform_.screenWidth()) - form_->width()) / 2.0;
  const double top = (static_cast<double>(platform_.screenHeight()) - form_->height()) / 2.0;
  form_->Move(static_cast<float>(left), static_cast<float>(top));
  form_->picDraw().setBackColor(systemColour::ButtonFace);
  form_->picDraw().Cls();
  Gradient = std::make_unique<clsGradient>(platform_.graphics(), platform_.messageBoxes());
  DrawBackground();
  platform_.beep();
}

void frmAbout::DrawBackground() {
  if (!Gradient) Gradient = std::make_unique<clsGradient>(platform_.graphics(), platform_.messageBoxes());
  Gradient->setAngle(360.0f * platform_.rnd());
  // Each channel 100 + 125·r in single precision, rounded half to even:
  // 100 to 225, a pastel.
  const float r1 = platform_.rnd(), r2 = platform_.rnd(), r3 = platform_.rnd();
  const std::int32_t red = nearestInteger(100.0f + 125.0f * r1);
  const std::int32_t green = nearestInteger(100.0f + 125.0f * r2);
  const std::int32_t blue = nearestInteger(100.0f + 125.0f * r3);
  Gradient->setColor1(red + green * 256 + blue * 65536);
  Gradient->setColor2(0);
  const bool drawn = Gradient->Draw(form_->picDraw());
  form_->picDraw().Refresh();
  platform_.gradientPainted(Gradient->Angle(), Gradient->Color1(), Gradient->Color2(), drawn);
}

void frmAbout::cmdOK_Click() {
  Unload();
}

}  // namespace vektext
