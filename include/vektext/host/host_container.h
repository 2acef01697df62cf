#pragma once
// What every host's container does alike, whatever toolkit draws it: the
// two frame settings and the border they ask for, the outer size in twips
// (kept as the host set it, or measured from the pixels a toolkit gave), the
// mouse wheel's notches, and what its size hints are made for. A toolkit's
// container derives from this, draws the border, measures its pixels and
// raises the control's events.

#include <cstdint>
#include <string>

#include "vektext/host/twips_scale.h"
#include "vektext/platform/created_design.h"
#include "vektext/platform/widgets.h"

namespace vektext {
struct vekTextFields;
}

namespace vektext::host {

class HostContainer : public Container {
 public:
  // The border's width: 30 twips sunken (Appearance 3-D, 2 pixels at 96 dpi),
  // 15 flat (1 pixel); none without BorderStyle.
  static constexpr std::int32_t kSunkenBorder = 30;
  static constexpr std::int32_t kFlatBorder = 15;
  // One notch of a mouse wheel, in the angle units toolkits report (1/8 degree).
  static constexpr int kWheelNotch = 120;

  std::int16_t appearance() const override { return appearance_; }
  void setAppearance(std::int16_t value) override;  // 0 or 1, else 380; then frameChanged()
  std::int16_t borderStyle() const override { return borderStyle_; }
  void setBorderStyle(std::int16_t value) override;  // 0 or 1, else 380; then frameChanged()
  std::int32_t width() const override { return twipsWidth_; }
  std::int32_t height() const override { return twipsHeight_; }

  bool sunken() const { return borderStyle_ == 1 && appearance_ == 1; }  // a 3-D border
  // The border's width in whole pixels at `scale`: at least one where there is a border.
  int borderPixels(const TwipsScale& scale) const;

  // The outer size the host sets, border included (negative: 380).
  void setTwipsSize(std::int32_t width, std::int32_t height);
  // The toolkit's size in pixels: the twips the host set while they still
  // give these pixels, else measured anew, never below the least size the
  // arrangement fits. True when the twips changed.
  bool measure(int widthPixels, int heightPixels, const TwipsScale& scale);

  // Wheel angle turned into whole notches, up positive; what is left of a
  // notch waits for the next turn. resetWheel forgets it (the focus left).
  int wheelNotches(int angleDelta);
  void resetWheel() { wheelRemainder_ = 0; }

 protected:
  // The frame settings changed: the toolkit draws the border again.
  virtual void frameChanged() {}

 private:
  std::int32_t twipsWidth_ = created::ContainerWidth;
  std::int32_t twipsHeight_ = created::ContainerHeight;
  int wheelRemainder_ = 0;        // wheel angle not yet turned into a notch
  std::int16_t appearance_ = 1;   // 0 flat, 1 3-D
  std::int16_t borderStyle_ = 0;  // 0 none, 1 fixed single
};

// What a host's width hint makes room for, in the numeric styles: the
// longest number the control shows (as many digits as MaxLength leaves,
// with the decimals), at most 18 characters: "99999999999999.99".
std::string numberWidthSample(const vekTextFields& fields);

}  // namespace vektext::host
