#include "vektext/play/about_commands.h"

#include <memory>

#include "vektext/about/pseudo_random.h"
#include "vektext/control/vek_text.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"

namespace vektext::play {

void attachAboutCommands(PlayRunner& runner, HeadlessBackend& backend) {
  // `create` replaces the host, so the generator lives here, with the
  // commands, and each host is handed it before the dialog opens.
  auto random = std::make_shared<PseudoRandom>();
  runner.seedRandom = [random](std::int32_t n) { random->seed(n); };
  runner.showAbout = [random, &backend] {
    backend.host().about().useRandom(random);
    backend.control().ShowAboutBox();
  };
}

}  // namespace vektext::play
