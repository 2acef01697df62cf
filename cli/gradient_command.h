#pragma once
// The part of the command line that comes with the gradient painter.

namespace vektext::cli {

// `vektext gradient W H [options]`; returns the exit status.
int gradientCommand(int argc, char** argv);

}  // namespace vektext::cli
