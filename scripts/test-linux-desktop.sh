#!/usr/bin/env bash
# The Linux desktop stage of the test command: Morvane for Linux against the practice page in a
# real Chromium, on a virtual display of its own (Xvfb 1600 x 1000 with openbox). Builds what it
# needs (the page with emscripten into build/web; morvane, the desktop helper tool and
# practice-render in the Linux build tree, build/release unless MORVANE_BUILD_DIR names another),
# then runs tests/e2e_linux/play_beside_chromium.sh: Ctrl+= zooms the page, Morvane must find the
# browser, reset the zoom, size the page area to 848 x 600, read the game at its anchor, and after
# an injected click on AutoPlay play 3 whole games whose count equals the page's own, passing the
# site overlay (CONTINUE, then CONTINUE GAME) before each next game.
# Screenshots go to build/e2e/; a representative one to docs/screenshots/linux-desktop-autoplay.png.
# The exit status is 0 only when every check passed. MORVANE_WEB_DIR and MORVANE_E2E_DIR move the
# page's build tree and the screenshots elsewhere; MORVANE_E2E_GAMES changes the number of games.
#
# Options run another browser or display scale instead, one game, with screenshots in
# build/e2e-BROWSER-SCALE/ (see tests/e2e_linux/play_beside_chromium.sh):
#   test-linux-desktop.sh [--browser chromium|firefox] [--scale S] [--scale-by flag|resources]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
browser_kind=chromium scale=1 scale_by=''
while [ $# -gt 0 ]; do
  case "$1" in
    --browser) browser_kind=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --scale-by) scale_by=$2; shift 2 ;;
    *) echo "test-linux-desktop.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
variant=()
copy=(--copy-screenshot docs/screenshots/linux-desktop-autoplay.png)
games=${MORVANE_E2E_GAMES:-3}
e2e=${MORVANE_E2E_DIR:-build/e2e}
if [ "$browser_kind" != chromium ] || [ "$scale" != 1 ] || [ -n "$scale_by" ]; then
  variant=(--browser "$browser_kind" --scale "$scale" ${scale_by:+--scale-by "$scale_by"})
  copy=()
  games=${MORVANE_E2E_GAMES:-1}
  e2e=${MORVANE_E2E_DIR:-build/e2e-$browser_kind-$scale}
fi
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web}
started=$SECONDS

echo "-- practice page (emscripten)"
# Stages may run side by side: one build at a time in a shared tree.
mkdir -p build
page=$(flock build/.e2e-build.lock bash scripts/build-web.sh "$web")

echo "-- Linux build: morvane, morvane-e2e-desktop, practice-render ($build)"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DMORVANE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
flock build/.e2e-build.lock \
  cmake --build "$build" -j "$(nproc)" --target morvane morvane-e2e-desktop practice-render

echo "-- Morvane beside $browser_kind at scale $scale on a virtual display"
status=0
bash scripts/with-xvfb.sh --wm --size 1600x1000x24 -- \
  bash tests/e2e_linux/play_beside_chromium.sh --build "$build" --page "$page" --out "$e2e" \
  --games "$games" --seed 1 --overlay-every 1 "${variant[@]}" "${copy[@]}" ||
  status=$?
echo "-- Linux desktop stage ${variant[*]}: $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
