#pragma once
// The parts of the command line that come with the about dialog and the
// gradient painter.

namespace vektext::play {
class PlayRunner;
class HeadlessBackend;
}  // namespace vektext::play

namespace vektext::cli {

// Gives `about` and `seed` to a play runner on the headless backend.
void attachAboutCommands(play::PlayRunner& runner, play::HeadlessBackend& backend);

// `vektext gradient W H [options]`; returns the exit status.
int gradientCommand(int argc, char** argv);

}  // namespace vektext::cli
