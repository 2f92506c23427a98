#!/usr/bin/env bash
# Stage of the test command: Morvane for Linux beside Chromium on a desktop that changes while it
# plays, on a virtual display of its own (Xvfb 1600 x 1000 with openbox). The browser starts
# smaller than its page needs and partly off the screen's left edge, so Morvane must size and place
# it first; then, during auto-play, it is moved, covered, minimised, shows a second tab, is closed
# and started again, resized, and the user's hand moves the mouse (tests/e2e_linux/
# play_beside_chromium.sh --faults). The counts must equal the page's at the end.
# MORVANE_BUILD_DIR, MORVANE_WEB_DIR and MORVANE_E2E_DIR as for scripts/test-linux-desktop.sh;
# the screenshots go to build/e2e-faults/.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-linux-desktop-faults.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web-faults}
e2e=${MORVANE_E2E_DIR:-build/e2e}-faults
started=$SECONDS

echo "-- practice page (emscripten)"
page=$(bash scripts/build-web.sh "$web")

echo "-- Linux build: morvane, morvane-e2e-desktop, practice-render ($build)"
# One build of this tree at a time: other desktop stages build in it too.
build_linux_tree "$build" morvane morvane-e2e-desktop practice-render

echo "-- Morvane beside Chromium, the desktop changing under it"
status=0
bash scripts/with-xvfb.sh --wm --size 1600x1000x24 -- \
  bash tests/e2e_linux/play_beside_chromium.sh --build "$build" --page "$page" --out "$e2e" \
  --games 2 --seed 3 --no-zoom --window 780x560+-60+300 --faults --timeout 600 ||
  status=$?
echo "-- Linux desktop faults stage: $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
