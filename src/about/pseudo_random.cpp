/*
 * Returns one shared PseudoRandom, created on the first call and reused afterwards.
 */
#include "vektext/about/pseudo_random.h"

namespace vektext {

std::shared_ptr<PseudoRandom> processRandom() {
  static const std::shared_ptr<PseudoRandom> random = std::make_shared<PseudoRandom>();
  return random;
}

}  // namespace vektext
