#pragma once
// `about` and `seed` of a play script on the headless backend: the about
// dialog shown through the headless host, drawing from a pseudo-random
// generator that the script can seed.

namespace vektext::play {

class PlayRunner;
class HeadlessBackend;

void attachAboutCommands(PlayRunner& runner, HeadlessBackend& backend);

}  // namespace vektext::play
