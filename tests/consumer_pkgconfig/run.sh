#!/bin/sh
# Installs the build tree into a scratch prefix, then builds the consumers
# with the compiler and pkg-config alone, no CMake: the core's (vektext) and,
# when the build has the widget, the Qt one (vektext-qt). Runs them.
#   run.sh BUILD_DIR WORK_DIR CONSUMERS_DIR
# The scratch prefix is on no search path, so PKG_CONFIG_PATH points at its
# pkg-config folder and LD_LIBRARY_PATH at its libraries; under /usr neither
# is needed.
set -eu
build=$1 work=$2 consumers=$3
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
pcdir=$(dirname "$(find "$work/prefix" -name vektext.pc)")
export PKG_CONFIG_PATH="$pcdir"
export LD_LIBRARY_PATH="$(pkg-config --variable=libdir vektext)"
cxx=${CXX:-c++}
mkdir -p "$work/bin"
# shellcheck disable=SC2046  # pkg-config's flags are words
$cxx -o "$work/bin/consumer" "$consumers/consumer/main.cpp" $(pkg-config --cflags --libs vektext)
"$work/bin/consumer"
if pkg-config --exists vektext-qt; then
  # shellcheck disable=SC2046
  $cxx -o "$work/bin/consumer_qt" "$consumers/consumer_qt/main.cpp" $(pkg-config --cflags --libs vektext-qt)
  QT_QPA_PLATFORM=offscreen "$work/bin/consumer_qt"
fi
