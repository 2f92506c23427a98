#!/usr/bin/env bash
# Pictures of the Windows installer's pages for the documentation: runs the installer under Wine
# on a small virtual display of its own, steps through it with the keyboard and saves the welcome,
# install-mode, folder and finish pages as docs/screenshots/installer-*.png. An explicit command
# (not part of the test command, which writes only under build/):
#   bash scripts/installer-screenshots.sh
# It builds the installer (scripts/package.sh --windows-only) and the desktop helper of the Linux
# tree (build/release, or MORVANE_BUILD_DIR) when they are missing.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "installer-screenshots.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
root=$(pwd)
build=${MORVANE_BUILD_DIR:-build/release}
shots=$root/docs/screenshots
installer=$(ls "$root"/dist/Morvane-*-win64.exe 2>/dev/null | head -n1 || true)
if [ -z "$installer" ]; then
  bash scripts/package.sh --windows-only >/dev/null
  installer=$(ls "$root"/dist/Morvane-*-win64.exe | head -n1)
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target morvane-e2e-desktop
tool=$root/$build/tests/e2e_linux/morvane-e2e-desktop
[ -x "$tool" ] || tool=$build/tests/e2e_linux/morvane-e2e-desktop

# A fresh prefix of this run's own (wine-env.sh), unless MORVANE_WINE_PREFIX names one.
export MORVANE_WINE_SCREEN=640x480x24
# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
scratch=$(mktemp -d)
wine "$installer" </dev/null >/dev/null 2>&1 &
installer_pid=$!
trap 'kill $installer_pid 2>/dev/null || true; rm -rf "$scratch"' EXIT

# shot NAME: waits for the page to settle, then keeps the screen (the installer fills most of it).
shot() {
  sleep "${2:-2}"
  "$tool" capture "$shots/installer-$1.png"
  echo "docs/screenshots/installer-$1.png"
}
sleep 6              # the installer unpacks itself and opens its welcome page
shot welcome 0
"$tool" key Return   # Next: install for everyone or for the current user
shot install-mode
"$tool" key Return   # Next: the folder
shot folder
"$tool" key Return   # Install
sleep 8              # the files, then the finish page
shot finish 0
"$tool" key space    # do not start Morvane
"$tool" key Return   # Finish
wait "$installer_pid" 2>/dev/null || true
