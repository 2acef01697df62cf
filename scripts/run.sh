#!/usr/bin/env bash
# Builds the project and runs the main program, the demo: the newcomer's
# first command. Without a display it writes pictures of the demo instead
# and says where they are.
#   scripts/run.sh            the Qt Widgets demo
#   scripts/run.sh --qml      the Qt Quick example, an order form (--beside: beside Qt Quick Controls)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
if [ "${1:-}" = "--qml" ]; then
  shift
  cmake --build --preset dev --target vektext-qml-example
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/dev/examples/qml/vektext-qml-example "$@"
  fi
  out=build/screenshots
  for style in Fusion Basic; do
    QT_QPA_PLATFORM=offscreen ./build/dev/examples/qml/vektext-qml-example --screenshot "$out" --controls-style "$style"
  done
  echo "No display found: pictures of the Qt Quick example were written to $out/"
  exit 0
fi
cmake --build --preset dev --target vektext-demo vektext
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/dev/demo/vektext-demo "$@"
fi
out=build/screenshots
QT_QPA_PLATFORM=offscreen ./build/dev/demo/vektext-demo --screenshot "$out"
echo "No display found: pictures of the demo were written to $out/"
echo "Also try the command-line runner: ./build/dev/cli/vektext play examples/number_box.play"
