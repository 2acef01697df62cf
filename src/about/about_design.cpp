// The about dialog as designed: its window, the picture box that fills it,
// nine lines of credits over the picture, the OK button and the icon.

#include "about/frm_about.h"
#include "vektext/version.h"

namespace vektext {
namespace {

// Bands along the diagonal, red to maroon to black, in a grey frame: the
// dialog's gradient in the sixteen colours an icon of this kind has.
std::vector<std::uint32_t> makeIcon() {
  constexpr std::uint32_t red = 0x0000FF, maroon = 0x000080, black = 0x000000, silver = 0xC0C0C0;
  std::vector<std::uint32_t> icon(32 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool frame = x == 0 || y == 0 || x == 31 || y == 31;
      const int band = x + y;
      icon[static_cast<std::size_t>(y * 32 + x)] = frame       ? silver
                                                   : band < 21 ? red
                                                   : band < 42 ? maroon
                                                               : black;
    }
  }
  return icon;
}

AboutFormDesign makeDesign() {
  AboutFormDesign d;
  d.caption = "About VEK Text Control";
  d.clientWidth = 4680;
  d.clientHeight = 3195;
  d.icon = makeIcon();
  d.picDraw = {125, 145, 4440, 2930};
  const char* lines[][2] = {
      {"Label1", "VEK Text/Number/Spinner Control"},  {"Label2", "Version " VEKTEXT_VERSION},
      {"Label3", "A text box, a number box and a"},   {"Label4", "spinner in one control."},
      {"Label5", "Numbers keep a fixed number of"},   {"Label6", "decimals; the spinner steps within"},
      {"Label7", "its bounds or wraps round."},       {"Label8", "Every edit is repaired as you type."},
      {"Label20", "Made by the VekText developers."},
  };
  std::int32_t top = 180;
  for (const auto& [name, caption] : lines) {
    const bool title = std::string(name) == "Label1";
    // White reads on the dark half of the gradient; the top lines lie on
    // whichever half the random angle puts there.
    d.labels.push_back({name, caption, {240, top, 3960, 240}, title, 0xFFFFFF});
    top += title ? 300 : 230;
  }
  d.okCaption = "&OK";
  d.cmdOK = {3120, 2505, 1225, 345};
  return d;
}

}  // namespace

const AboutFormDesign& frmAbout::design() {
  static const AboutFormDesign d = makeDesign();
  return d;
}

}  // namespace vektext
