#!/usr/bin/env bash
# The Windows stage of the test command: cross-compiles the Windows tree with MinGW-w64 into
# build/windows, then runs its tests under Wine on a virtual display of its own (the backend's
# tests, the practice host, the portable layers, and the end-to-end test of Morvane.exe against
# the practice host). Everything it starts is stopped again, whatever happens.
#   MORVANE_WINDOWS_BUILD   build folder (default build/windows)
#   MORVANE_JOBS            parallel compile jobs (default: number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
build=${MORVANE_WINDOWS_BUILD:-$root/build/windows}
jobs=${MORVANE_JOBS:-$(nproc)}
if [ $# -gt 0 ]; then
  echo "test-windows.sh: takes no options (got $1); see MORVANE_WINDOWS_BUILD and MORVANE_JOBS" >&2
  exit 2
fi
case "$jobs" in
  ''|*[!0-9]*|0*) echo "test-windows.sh: MORVANE_JOBS needs a whole number from 1, not '$jobs'" >&2; exit 2 ;;
esac
started=$(date +%s)

echo "== Windows build ($build)"
# One build of this tree at a time: the Windows desktop stages build in it too.
build_windows_tree "$build" "$jobs"
built=$(date +%s)

echo "== Windows tests under Wine"
# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
status=0
# The desktop tests share one screen, pointer and keyboard: one at a time.
ctest --test-dir "$build" --output-on-failure -j 1 || status=$?
echo "== Windows stage: build $((built - started)) s, tests $(($(date +%s) - built)) s"
exit "$status"
