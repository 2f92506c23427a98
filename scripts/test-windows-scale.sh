#!/usr/bin/env bash
# The Windows display-scaling stage: Morvane.exe beside practice-host.exe under Wine with the
# system DPI set through Wine's LogPixels (default 144, a 150 % display), on a virtual display and
# in a Wine prefix of its own (scripts/wine-env.sh makes both and removes them at the end). The host draws the page at scale x zoom like Chromium; Morvane must
# read the DPI, step the zoom down to where the page shows pixel for pixel and play one whole game
# whose count equals the host's. Needs the Windows tree built (scripts/test-windows.sh or the test
# command builds it).
#   MORVANE_WINDOWS_BUILD   build folder (default build/windows)
#   MORVANE_E2E_SCALE       the display scale in percent (default 150)
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-windows-scale.sh: takes no options (got $1); the scale is MORVANE_E2E_SCALE" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
root=$(pwd)
build=${MORVANE_WINDOWS_BUILD:-$root/build/windows}
percent=${MORVANE_E2E_SCALE:-150}
case "$percent" in 100 | 125 | 150 | 200) ;; *) echo "test-windows-scale.sh: scale 100, 125, 150 or 200" >&2; exit 64 ;; esac
started=$SECONDS
test_exe=$build/tests/win32/morvane_e2e_tests.exe
if [ ! -f "$test_exe" ]; then
  echo "FAIL: $test_exe is missing (build the Windows tree first)" >&2
  exit 1
fi

# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
dpi=$((96 * percent / 100))
for key in 'HKCU\Control Panel\Desktop' \
  'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
done
echo "== Morvane.exe beside the practice host at $percent % ($dpi DPI)"
status=0
MORVANE_E2E_SCALE=$percent WINEPATH= \
  wine "$test_exe" --gtest_filter='*PlaysAGameAtTheSystemDisplayScale*' </dev/null || status=$?
echo "== Windows scale stage: $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
