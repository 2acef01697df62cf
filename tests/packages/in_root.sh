#!/bin/sh
# Run inside the clean Debian root by scripts/check-packages.sh, from the
# folder that holds build/packages/, the consumers' sources and the checks.
# Installs the packages with apt and nothing else, then uses them as a
# developer does.
set -eu
export DEBIAN_FRONTEND=noninteractive QT_QPA_PLATFORM=offscreen
unset QML_IMPORT_PATH QML2_IMPORT_PATH QT_PLUGIN_PATH LD_LIBRARY_PATH PKG_CONFIG_PATH || true
step() { printf '\n== %s\n' "$*"; }

step "apt-get install ./build/packages/*.deb"
apt-get install -y -q ./build/packages/*.deb

step "vektext --version"
vektext --version
[ "$(vektext --version)" = "vektext $1" ]

step "the packages' files are all under /usr"
status=0
for deb in build/packages/*.deb; do
  package=$(dpkg-deb -f "$deb" Package)
  outside=$(dpkg -L "$package" | grep -v -e '^/\.$' -e '^/usr$' -e '^/usr/' || true)
  if [ -n "$outside" ]; then
    echo "$package installs outside /usr:"; echo "$outside"; status=1
  fi
done
[ "$status" -eq 0 ] && echo "yes"

step "a consumer through find_package(vektext COMPONENTS Qt)"
cmake -S consumer_qt -B work/cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build work/cmake
work/cmake/consumer

step "consumers through pkg-config alone"
mkdir -p work/pkgconfig
# shellcheck disable=SC2046  # pkg-config's flags are words
c++ -o work/pkgconfig/consumer consumer/main.cpp $(pkg-config --cflags --libs vektext)
work/pkgconfig/consumer
# shellcheck disable=SC2046
c++ -o work/pkgconfig/consumer_qt consumer_qt/main.cpp $(pkg-config --cflags --libs vektext-qt)
work/pkgconfig/consumer_qt

step "a QML file importing VekText, no import path set"
checks/qml_module_check

step "the Designer plugin, from where Designer looks"
checks/designer_plugin_check
