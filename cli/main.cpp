// vektext: the command-line tools.
//   vektext play [FILE]      run a play script (standard input when FILE is absent or "-")
//   vektext gradient ...     paint a gradient picture
//   vektext --version        print the version

#include <cstring>
#include <iostream>
#include <string>

#include "gradient_command.h"
#include "vektext/play/about_commands.h"
#include "vektext/play/headless_backend.h"
#include "vektext/play/play_runner.h"
#include "vektext/version.h"

namespace {

int usage() {
  std::cerr << "usage: vektext play [FILE]\n"
               "       vektext gradient W H [--angle A] [--color1 C] [--color2 C] [--lines] [--png FILE]\n"
               "       vektext --version\n";
  return 2;
}

int play(int argc, char** argv) {
  if (argc > 3) return usage();
  std::string file = argc == 3 ? argv[2] : "-";
  vektext::play::HeadlessBackend backend;
  vektext::play::PlayRunner runner(backend, std::cout);
  vektext::play::attachAboutCommands(runner, backend);
  return runner.runFile(file, "vektext");
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
    std::cout << "vektext " VEKTEXT_VERSION "\n";
    return 0;
  }
  if (std::strcmp(argv[1], "play") == 0) return play(argc, argv);
  if (std::strcmp(argv[1], "gradient") == 0) return vektext::cli::gradientCommand(argc - 2, argv + 2);
  return usage();
}
