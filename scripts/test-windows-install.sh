#!/usr/bin/env bash
# The Windows package stage of the test command: builds the installer and the portable .zip
# (scripts/package.sh, reusing the Windows tree), checks the .zip, then under Wine, in a prefix and
# on a virtual display of its own, runs tests/win32/installed_copy_test.cpp: a silent install into
# C:\Program Files\Morvane, the installed Morvane.exe beside practice-host.exe with an option
# changed through its dialog (saved under %APPDATA%\Morvane, nothing written in Program Files) and
# one whole game, a silent uninstall (program, shortcut and entry gone, settings kept), and a
# silent install and uninstall for the current user only.
#   MORVANE_WINDOWS_BUILD   the Windows build tree (default build/windows)
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-windows-install.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
root=$(pwd)
build=${MORVANE_WINDOWS_BUILD:-$root/build/windows}
out=$root/build/windows-install
started=$SECONDS
rm -rf "$out"
mkdir -p "$out"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "-- packages (scripts/package.sh --windows-only)"
MORVANE_WINDOWS_BUILD=$build bash scripts/package.sh --windows-only | tee "$out/packages.txt"
installer=$(grep '\.exe$' "$out/packages.txt" | head -n1)
zip=$(grep '\.zip$' "$out/packages.txt" | head -n1)
[ -n "$installer" ] && [ -f "$installer" ] || { echo "FAIL: no installer was made" >&2; exit 1; }
if [ -n "$zip" ] && [ -f "$zip" ]; then
  python3 - "$zip" >"$out/zip-contents.txt" <<'PY'
import sys, zipfile
for name in zipfile.ZipFile(sys.argv[1]).namelist():
    print(name)
PY
  grep -qx 'Morvane.exe' "$out/zip-contents.txt" || fail "the .zip has no Morvane.exe at its top"
  grep -qx 'Tamsel.wav' "$out/zip-contents.txt" || fail "the .zip has no Tamsel.wav"
  ! grep -q 'Morvane.installed' "$out/zip-contents.txt" || fail "the portable .zip carries the installed marker"
else
  fail "no portable .zip was made"
fi
cmake --build "$build" -j "$(nproc)" --target morvane_installed_copy_tests practice-host
packaged=$SECONDS

echo "-- install, play and uninstall under Wine"
# A fresh prefix of this run's own (wine-env.sh), unless MORVANE_WINE_PREFIX names one.
# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
status=0
MORVANE_INSTALLER=$(cd "$(dirname "$installer")" && pwd)/$(basename "$installer") \
  wine "$build/tests/win32/morvane_installed_copy_tests.exe" --gtest_color=no </dev/null \
  2>&1 | tee "$out/installed-copy-tests.txt" || status=$?
grep -q '^\[  PASSED  \] 2 tests' "$out/installed-copy-tests.txt" || status=1
[ "$status" = 0 ] || fail "the installed copy tests failed (see $out/installed-copy-tests.txt)"
echo "-- Windows package stage: $((SECONDS - started)) s (packages $((packaged - started)) s," \
  "Wine $((SECONDS - packaged)) s), $([ "$failures" = 0 ] && echo passed || echo "FAILED ($failures)")"
exit $((failures > 0))
