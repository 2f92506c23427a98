#!/usr/bin/env bash
# The Linux package stage of the test command: builds the .deb and .tar.gz (scripts/package.sh,
# reusing the Release tree), checks the .deb with lintian (no error) and its .desktop entry with
# desktop-file-validate, installs it with apt-get, runs the installed /usr/bin/morvane with a
# throwaway HOME on a virtual display of its own (an option changed through the dialog must land
# in ~/.config/morvane/Tamsel.ini; then one whole game beside Chromium), removes the package and
# checks that nothing of it is left. Output goes to build/linux-install/.
#   MORVANE_BUILD_DIR   the Linux build tree (default build/release)
#   MORVANE_WEB_DIR     the practice page's build tree (default build/web)
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-linux-install.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
root=$(pwd)
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web}
out=$root/build/linux-install
started=$SECONDS
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
rm -rf "$out"
mkdir -p "$out"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "-- packages (scripts/package.sh --linux-only)"
bash scripts/package.sh --linux-only | tee "$out/packages.txt"
deb=$(grep '\.deb$' "$out/packages.txt" | head -n1)
tgz=$(grep '\.tar\.gz$' "$out/packages.txt" | head -n1)
[ -n "$deb" ] && [ -f "$deb" ] || { echo "FAIL: no .deb was made" >&2; exit 1; }
[ -n "$tgz" ] && [ -f "$tgz" ] || fail "no .tar.gz was made"
packaged=$SECONDS

echo "-- lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$out/lintian.txt" ||
  fail "lintian reports errors (see $out/lintian.txt)"
grep -q '^E: ' "$out/lintian.txt" && fail "lintian reports errors"

echo "-- contents"
tree=$out/deb-tree
dpkg-deb -x "$deb" "$tree"
dpkg-deb -f "$deb" Depends | tee "$out/depends.txt"
grep -q 'libqt6widgets6' "$out/depends.txt" || fail "the dependencies do not come from the library scan"
desktop-file-validate "$tree/usr/share/applications/morvane.desktop" || fail "the .desktop entry is not valid"
for size in 16 24 32 48 64 128 256; do
  icon=$tree/usr/share/icons/hicolor/${size}x${size}/apps/morvane.png
  [ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the ${size}x$size icon is missing or not a PNG"
done
for file in usr/bin/morvane usr/share/morvane/Tamsel.wav usr/share/morvane/Morvane.installed \
  usr/share/man/man6/morvane.6.gz usr/share/doc/morvane/copyright; do
  [ -f "$tree/$file" ] || fail "/$file is not in the package"
done
grep -q '/bin/morvane$' < <(tar -tzf "$tgz") || fail "the .tar.gz does not hold bin/morvane"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$out/package-files.txt"

echo "-- the practice page and the desktop helpers"
page=$(bash scripts/build-web.sh "$web")
cmake --build "$build" -j "$(nproc)" --target morvane-e2e-desktop practice-render

echo "-- apt-get install ./$deb"
removed=0
remove_package() {
  [ "$removed" = 1 ] && return 0
  removed=1
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove --purge -y -q morvane >"$out/apt-remove.log" 2>&1
}
trap remove_package EXIT
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "./$deb" \
  >"$out/apt-install.log" 2>&1 || { tail -n 20 "$out/apt-install.log" >&2; exit 1; }
version=$(env -u DISPLAY /usr/bin/morvane --version)
[ "$version" = "morvane $(sed -n 's/^project(Morvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  fail "the installed morvane says '$version'"
man -w morvane >/dev/null 2>&1 || fail "man morvane finds no page"
installed=$SECONDS

echo "-- the installed morvane on a virtual display (throwaway HOME)"
home=$(mktemp -d "${TMPDIR:-/tmp}/morvane-home.XXXXXX")
status=0
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
  bash scripts/with-xvfb.sh --wm --size 1600x1000x24 -- \
  bash tests/e2e_linux/installed_package_run.sh --morvane /usr/bin/morvane --build "$build" \
  --page "$page" --out "$out/run" || status=$?
[ "$status" = 0 ] || fail "the run of the installed morvane failed ($status checks)"
[ -f "$home/.config/morvane/Tamsel.ini" ] && cp "$home/.config/morvane/Tamsel.ini" "$out/"
rm -rf "$home"
played=$SECONDS

echo "-- apt-get remove --purge morvane"
remove_package
dpkg-query -W -f='${Status}' morvane 2>/dev/null | grep -q 'installed' && fail "morvane is still installed"
left=0
while read -r path; do
  case "$path" in */) continue ;; esac
  if [ -e "$path" ]; then
    echo "left behind: $path" >&2
    left=$((left + 1))
  fi
done <"$out/package-files.txt"
for dir in /usr/share/morvane /usr/share/doc/morvane; do
  [ ! -e "$dir" ] || { echo "left behind: $dir" >&2; left=$((left + 1)); }
done
[ "$left" = 0 ] || fail "$left files of the package are left after its removal"

echo "-- Linux package stage: $((SECONDS - started)) s (packages $((packaged - started)) s," \
  "install $((installed - packaged)) s, run $((played - installed)) s)," \
  "$([ "$failures" = 0 ] && echo passed || echo "FAILED ($failures)")"
exit $((failures > 0))
