#!/usr/bin/env bash
# Builds the API reference with Doxygen into build/docs/html (open
# build/docs/html/index.html). A warning, such as a public member of the
# headers without a comment, fails the build (-DVEKTEXT_WERROR=OFF to only
# warn). The headers' comments are plain `//` comments: see
# docs/doxygen/plain_comments.py for how they become the reference.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/docs/cmake -G Ninja -DVEKTEXT_BUILD_TESTS=OFF -DVEKTEXT_BUILD_BENCH=OFF \
  -DVEKTEXT_DOCS_DIR="$PWD/build/docs" "$@" >/dev/null
cmake --build build/docs/cmake --target docs
echo "API reference: build/docs/html/index.html"
