#!/usr/bin/env bash
# One end-to-end test of Morvane.exe against practice-host.exe under Wine on a virtual display of
# its own (the stage scripts test-windows-geometry.sh and test-windows-faults.sh call it). Builds
# the Windows targets it needs in build/windows (one build at a time: the Windows stage builds the
# same tree), then runs the chosen tests of morvane_e2e_desktop_tests in a Wine prefix of its own.
#
#   run-windows-desktop-test.sh NAME GTEST_FILTER
#
#   MORVANE_WINDOWS_BUILD   build folder (default build/windows)
#   MORVANE_JOBS            parallel compile jobs (default: number of cores)
#   MORVANE_WINE_MONITORS   several monitors on the display (see scripts/with-xvfb.sh --monitors);
#                           default one 1280 x 1024 screen
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "run-windows-desktop-test.sh: needs a NAME and a GTEST_FILTER (got $# arguments)" >&2
  echo "usage: bash scripts/run-windows-desktop-test.sh NAME GTEST_FILTER" >&2
  exit 2
fi
name=$1
filter=$2
case "$name" in
  *[!A-Za-z0-9_-]*) echo "run-windows-desktop-test.sh: NAME takes letters, digits, - and _ only, not '$name'" >&2; exit 2 ;;
esac
build=${MORVANE_WINDOWS_BUILD:-$root/build/windows}
jobs=${MORVANE_JOBS:-$(nproc)}
started=$SECONDS

echo "-- Windows build for $name ($build)"
build_windows_tree "$build" "$jobs" Morvane practice-host morvane_e2e_desktop_tests
built=$SECONDS

echo "-- $name under Wine"
status=0
# The Wine prefix is wine-env.sh's own fresh one for this run (removed afterwards).
display_args=(--size 1280x1024x24)
[ -n "${MORVANE_WINE_MONITORS:-}" ] && display_args=(--monitors "$MORVANE_WINE_MONITORS")
bash scripts/with-xvfb.sh "${display_args[@]}" -- \
  bash -c 'export MORVANE_WINE_DISPLAY=$DISPLAY
           source scripts/wine-env.sh
           wine "$1/tests/win32/morvane_e2e_desktop_tests.exe" --gtest_color=no \
             --gtest_filter="$2" </dev/null' _ "$build" "$filter" || status=$?
echo "-- $name: build $((built - started)) s, test $((SECONDS - built)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
