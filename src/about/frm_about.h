#pragma once
// frmAbout: the about dialog. Loading it builds its window, centres it,
// paints a fresh gradient (a random angle, a random pastel to black) on
// picDraw and beeps; Show displays it modally until OK closes it.

#include <memory>

#include "vektext/about/about_platform.h"
#include "vektext/gradient/cls_gradient.h"

namespace vektext {

class frmAbout final : private AboutFormEvents {
 public:
  // Creates the window and runs the load handling.
  explicit frmAbout(AboutPlatform& platform);
  ~frmAbout() override;
  frmAbout(const frmAbout&) = delete;
  frmAbout& operator=(const frmAbout&) = delete;

  void Show();    // modal: returns when the dialog has been closed
  void Unload();  // nothing when the dialog has already closed

  // The caption, sizes, picture box, labels and button the window is built from.
  static const AboutFormDesign& design();

 private:
  void Form_Load();
  void DrawBackground();
  void cmdOK_Click() override;

  AboutPlatform& platform_;
  std::unique_ptr<AboutForm> form_;
  std::unique_ptr<clsGradient> Gradient;  // a new painter at every load
};

}  // namespace vektext
