#!/usr/bin/env bash
# Builds the project and runs the main program: the newcomer's first command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --target vektext
echo "== vektext play examples/number_box.play"
./build/dev/cli/vektext play examples/number_box.play
