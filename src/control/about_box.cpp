// ShowAboutBox: the modal about dialog, built afresh at every call so that
// each opening paints a new gradient. A host without forms shows nothing.

#include "about/frm_about.h"
#include "vektext/control/vek_text.h"

namespace vektext {

void vekText::ShowAboutBox() {
  AboutPlatform* platform = site_.aboutPlatform();
  if (!platform) return;
  frmAbout dialog(*platform);  // loads: paints the gradient and beeps
  dialog.Show();               // returns once OK has closed it
  dialog.Unload();             // nothing when it closed itself
}

}  // namespace vektext
