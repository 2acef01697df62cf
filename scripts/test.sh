#!/usr/bin/env bash
# Builds everything and runs every test: the newcomer's second command.
#   scripts/test.sh            the normal build (build/dev)
#   scripts/test.sh asan       the same tests under AddressSanitizer and UBSan (build/asan)
#   scripts/test.sh static     the same tests with static libraries (build/static)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" ctest --preset "$preset" -j2
