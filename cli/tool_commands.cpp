#include "tool_commands.h"

#include <iostream>

#include "play/headless_backend.h"
#include "play/play_runner.h"

namespace vektext::cli {

// Until the about dialog exists, `about` and `seed` stop a script with a
// clear message (the runner leaves them unset).
void attachAboutCommands(play::PlayRunner&, play::HeadlessBackend&) {}

int gradientCommand(int, char**) {
  std::cerr << "vektext: gradient is not available in this build yet\n";
  return 2;
}

}  // namespace vektext::cli
