/*
 * Holds a container's frame settings, its size in twips and a running mouse wheel remainder, and
 * converts pixels to twips and back through the TwipsScale that each call is given. The frame
 * setters check their value and then call frameChanged, while measure takes a pixel size from the
 * toolkit only when it differs from the stored twips size. numberWidthSample gives a string of
 * nines as wide as a number field's settings allow.
 */
#include "vektext/host/host_container.h"

#include <algorithm>
#include <cstdlib>

#include "vektext/control/arrangement.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/error.h"

namespace vektext::host {

void HostContainer::setAppearance(std::int16_t value) {
  appearance_ = checkedFrameSetting(value);
  frameChanged();
}

void HostContainer::setBorderStyle(std::int16_t value) {
  borderStyle_ = checkedFrameSetting(value);
  frameChanged();
}

// The border is zero pixels unless the style is FixedSingle; otherwise the twips width picked by
// appearance (1 picks the sunken one) is converted, and kept to at least one pixel.
int HostContainer::borderPixels(const TwipsScale& scale) const {
  if (borderStyle_ != FixedSingle) return 0;
  return std::max(1, scale.pixelsX(appearance_ == 1 ? kSunkenBorder : kFlatBorder));
}

void HostContainer::setTwipsSize(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) throw Error(ErrorNumber::InvalidPropertyValue);
  twipsWidth_ = width;
  twipsHeight_ = height;
}

// When the stored twips already map to exactly these pixels, nothing changes and false is
// returned; otherwise the pixels become whole twips, raised to the arrangement's least width and
// height.
bool HostContainer::measure(int widthPixels, int heightPixels, const TwipsScale& scale) {
  const bool theirs = std::max(0, scale.pixelsX(twipsWidth_)) == widthPixels &&
                      std::max(0, scale.pixelsY(twipsHeight_)) == heightPixels;
  if (theirs) return false;
  twipsWidth_ = std::max(arrangement::LeastWidth, scale.wholeTwipsX(widthPixels));
  twipsHeight_ = std::max(arrangement::LeastHeight, scale.wholeTwipsY(heightPixels));
  return true;
}

// Deltas add up across calls, and a part notch carries over to the next one; for example, two
// deltas of half a notch each give 0 and then 1.
int HostContainer::wheelNotches(int angleDelta) {
  wheelRemainder_ += angleDelta;
  const int notches = wheelRemainder_ / kWheelNotch;
  wheelRemainder_ -= notches * kWheelNotch;
  return notches;
}

// Example: DecPlaces 2 and MaxLength 0 give a decimals width of 3, a length of 17 and 14 digits,
// so 14 nines then ".99". DecPlaces 18 builds 33 characters, and these are cut to 18.
std::string numberWidthSample(const vekTextFields& f) {
  constexpr int kLongest = 18;
  const int decimals = std::clamp<int>(f.DecPlaces, 0, kLongest);
  const int decimalsWidth = decimals > 0 ? decimals + 1 : 0;
  const int length = f.MaxLength > 0 ? f.MaxLength : 14 + decimalsWidth;
  const int digits = std::clamp(length - decimalsWidth, 1, kLongest);
  std::string sample(static_cast<std::size_t>(digits), '9');
  if (decimals > 0) sample += '.' + std::string(static_cast<std::size_t>(decimals), '9');
  sample.resize(std::min<std::size_t>(sample.size(), kLongest));
  return sample;
}

}  // namespace vektext::host
