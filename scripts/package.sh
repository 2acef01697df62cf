#!/usr/bin/env bash
# Makes the Debian packages: a Release build with Qt and Qt Quick for the
# /usr prefix (the `package` preset), then cpack. The packages land in
# build/packages/; install them with
#   apt-get install ./build/packages/*.deb
# What each holds: cmake/packaging.cmake. scripts/check-packages.sh installs
# them into a clean Debian root and builds programs against them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}"
cmake --preset package
cmake --build --preset package
rm -rf build/packages
(cd build/package && cpack -G DEB)
echo "Packages in build/packages/:"
ls -1 build/packages/*.deb
