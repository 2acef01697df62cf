#!/usr/bin/env bash
# Builds the project and runs the main program, the demo: the newcomer's
# first command. Without a display it writes pictures of the demo instead
# and says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --target vektext-demo vektext
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/dev/demo/vektext-demo "$@"
fi
out=build/screenshots
QT_QPA_PLATFORM=offscreen ./build/dev/demo/vektext-demo --screenshot "$out"
echo "No display found: pictures of the demo were written to $out/"
echo "Also try the command-line runner: ./build/dev/cli/vektext play examples/number_box.play"
