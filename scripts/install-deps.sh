#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks, the
# fuzzing, the API reference and the Debian packages need.
# Safe to run again: packages already present are skipped quickly.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpng-dev
  libpixman-1-dev libcairo2-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools libqt6uitools6 qt6-l10n-tools libqt6opengl6-dev
  libgl-dev libxkbcommon-dev
  # Qt Quick: the QML module, its example, tests and benchmark. The QML
  # modules are run-time imports that nothing else pulls in.
  qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qttest
  xvfb xauth
  # The API reference (scripts/docs.sh); dpkg-dev's dpkg-shlibdeps for the
  # Debian packages comes with build-essential.
  doxygen
  clang libclang-rt-14-dev
  # The formatting check (scripts/check-format.sh): Debian 12's clang-format 14.
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
