#!/usr/bin/env bash
# Installs the Debian packages of build/packages/ (scripts/package.sh) into a
# clean Debian 12 root and uses them there as a developer on another machine
# would (tests/packages/in_root.sh): `apt-get install ./build/packages/*.deb`
# and nothing else, then `vektext --version`, a consumer built through
# find_package(vektext COMPONENTS Qt), consumers built through pkg-config
# alone, a QML program importing VekText with no import path set, and the
# Designer plugin loaded from Qt's plugin folder, all offscreen; and no
# package file outside /usr.
#
# The root is made with debootstrap from this machine's Debian mirror, with
# the developer's tools only (build-essential, cmake, pkg-config), and kept
# as a tarball (VEKTEXT_ROOT_CACHE, /var/cache/vektext by default), so that
# later runs start from a copy. Needs root (sudo) for debootstrap and chroot.
#   scripts/check-packages.sh            uses the cached root, or makes it
#   scripts/check-packages.sh --fresh    makes the root anew
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=VEKTEXT_ROOT_CACHE "$0" "$@"
fi
source_dir=$PWD
cache=${VEKTEXT_ROOT_CACHE:-/var/cache/vektext/debian12-root.tar.gz}
[ "${1:-}" = "--fresh" ] && rm -f "$cache"

ls build/packages/*.deb >/dev/null 2>&1 || { echo "no packages in build/packages: run scripts/package.sh" >&2; exit 1; }
version=$(dpkg-deb -f build/packages/libvektext1_*.deb Version)
bash scripts/install-deps.sh
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap

# The checks that run inside the root, built here against Qt alone.
cmake -S tests/packages -B build/check-packages/checks -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/check-packages/checks

work=$source_dir/build/check-packages
root=$work/root
unmount() {
  for m in "$root/dev" "$root/proc"; do
    if mountpoint -q "$m"; then umount -R -l "$m"; fi
  done
  return 0
}
# /proc and the devices (with /dev/pts and /dev/shm) for apt and Qt.
mount_system() {
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
}
trap unmount EXIT
unmount
if grep -q " $root/" /proc/mounts; then
  echo "something is still mounted below $root; not removing it" >&2
  exit 1
fi
rm -rf --one-file-system "$root"
mkdir -p "$root"

if [ ! -f "$cache" ]; then
  # The mirror this machine's apt uses (deb822 or one-line sources).
  mirror=$(grep -hoE '^URIs: *http[^ ]*/debian/?$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | sed 's/^URIs: *//')
  [ -n "$mirror" ] || mirror=$(grep -hoE '^deb +http[^ ]*/debian/? ' /etc/apt/sources.list 2>/dev/null | head -1 | awk '{print $2}')
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "== a clean Debian 12 root from $mirror"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
  # The same suites as this machine: updates and security as well.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
    rm -f "$root/etc/apt/sources.list"
  fi
  cp /etc/resolv.conf "$root/etc/"
  mount_system
  chroot "$root" /bin/sh -c 'export DEBIAN_FRONTEND=noninteractive; apt-get update -qq &&
    apt-get install -y -qq --no-install-recommends build-essential cmake pkg-config >/dev/null && apt-get clean'
  unmount
  mkdir -p "$(dirname "$cache")"
  tar -C "$root" -czf "$cache.part" . && mv "$cache.part" "$cache"
else
  echo "== the clean Debian 12 root from $cache"
  tar -C "$root" -xzf "$cache"
fi

cp /etc/resolv.conf "$root/etc/"
mount_system
here=$root/root/vektext
mkdir -p "$here/build/packages" "$here/checks"
cp build/packages/*.deb "$here/build/packages/"
cp -r tests/consumer tests/consumer_qt "$here/"
cp build/check-packages/checks/qml_module_check build/check-packages/checks/designer_plugin_check "$here/checks/"
cp tests/packages/in_root.sh "$here/"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  /bin/sh -c "apt-get update -qq && cd /root/vektext && sh in_root.sh '$version'"
echo
echo "The packages install and work in a clean Debian 12 root."
