#!/usr/bin/env bash
# Builds Morvane's packages into dist/ and prints their names:
#   Linux:   morvane_<version>_amd64.deb and morvane-<version>-linux-x86_64.tar.gz
#   Windows: Morvane-<version>-win64.exe (installer) and Morvane-<version>-win64.zip (portable)
#
#   bash scripts/package.sh [--linux-only | --windows-only]
#
# It reuses the build trees of the test command (build/release and build/windows, or the folders
# in MORVANE_BUILD_DIR and MORVANE_WINDOWS_BUILD), configuring them first when they are missing,
# and builds only the targets the packages hold. dist/ is not part of the sources (git-ignored).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
linux=1 windows=1
case "${1:-}" in
  "") ;;
  --linux-only) windows=0 ;;
  --windows-only) linux=0 ;;
  *) echo "package.sh: unknown option $1" >&2
     echo "usage: bash scripts/package.sh [--linux-only | --windows-only]" >&2; exit 64 ;;
esac
if [ $# -gt 1 ]; then
  echo "package.sh: one option at most (got $*)" >&2
  exit 64
fi
release=${MORVANE_BUILD_DIR:-build/release}
wintree=${MORVANE_WINDOWS_BUILD:-build/windows}
jobs=${MORVANE_JOBS:-$(nproc)}
dist=$root/dist
mkdir -p "$dist"
made=()

# cpack_into TREE GENERATORS: runs CPack for TREE in a scratch folder and moves the packages into
# dist/ (the scratch folder keeps CPack's staging files out of dist/).
cpack_into() {
  local tree=$1 generators=$2 scratch
  scratch=$(cd "$tree" && pwd)/cpack
  rm -rf "$scratch"
  (cd "$tree" && cpack -G "$generators" -B "$scratch" >"$scratch.log" 2>&1) || {
    echo "package.sh: cpack failed for $tree (see $scratch.log):" >&2
    tail -n 30 "$scratch.log" >&2
    exit 1
  }
  local file
  for file in "$scratch"/*.deb "$scratch"/*.tar.gz "$scratch"/*.exe "$scratch"/*.zip; do
    [ -f "$file" ] || continue
    mv -f "$file" "$dist/"
    made+=("dist/$(basename "$file")")
  done
}

if [ "$linux" = 1 ]; then
  if [ ! -f "$release/build.ninja" ]; then
    cmake -S "$root" -B "$release" -G Ninja -DMORVANE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      >/dev/null
  fi
  cmake --build "$release" -j "$jobs" --target morvane morvane_desktop_icons morvane_package_docs >&2
  rm -f "$dist"/morvane_*.deb "$dist"/morvane-*.tar.gz
  cpack_into "$release" "DEB;TGZ"
fi

if [ "$windows" = 1 ]; then
  if [ ! -f "$wintree/build.ninja" ]; then
    cmake -S "$root" -B "$wintree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
      -DMORVANE_WERROR=ON >/dev/null
  fi
  cmake --build "$wintree" -j "$jobs" --target Morvane >&2
  rm -f "$dist"/Morvane-*.exe "$dist"/Morvane-*.zip
  cpack_into "$wintree" "NSIS;ZIP"
fi

printf '%s\n' "${made[@]}"
