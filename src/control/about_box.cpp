// ShowAboutBox: the modal about dialog.

#include "vektext/control/vek_text.h"

namespace vektext {

void vekText::ShowAboutBox() {}

}  // namespace vektext
