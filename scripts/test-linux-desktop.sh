#!/usr/bin/env bash
# The Linux desktop stage of the test command: Morvane for Linux against the practice page in a
# real Chromium, on a virtual display of its own (Xvfb 1600 x 1000 with openbox). Builds what it
# needs (the page with emscripten into build/web; morvane, the desktop helper tool and
# practice-render in the Linux build tree, build/release unless MORVANE_BUILD_DIR names another),
# then runs tests/e2e_linux/play_beside_chromium.sh: Ctrl+= zooms the page, Morvane must find the
# browser, reset the zoom, size the page area to 848 x 600, read the game at its anchor, and after
# an injected click on AutoPlay play 3 whole games whose count equals the page's own, passing the
# site overlay (CONTINUE, then CONTINUE GAME) before each next game. Morvane plays with its strong
# engine (MORVANE_E2E_ENGINE=classic for the classic one); the simulator covers the classic one.
# Screenshots go to build/e2e/ only: the stage never changes a committed file, and fails if one
# changed while it ran. With --refresh-docs (scripts/refresh-screenshots.sh) a representative
# screenshot also replaces docs/screenshots/linux-desktop-autoplay.png.
# The exit status is 0 only when every check passed. MORVANE_WEB_DIR and MORVANE_E2E_DIR move the
# page's build tree and the screenshots elsewhere; MORVANE_E2E_GAMES changes the number of games.
#   bash scripts/test-linux-desktop.sh [--refresh-docs]
#            [--browser chromium|firefox] [--scale S] [--scale-by flag|resources]
#            [--monitors LAYOUT --monitor N [--move-to-monitor M]]
# The last three run another browser or display scale instead: one game, screenshots in
# build/e2e-BROWSER-SCALE/ (see tests/e2e_linux/play_beside_chromium.sh). --monitors runs on a
# display of several monitors (scripts/with-xvfb.sh --monitors), the browser starting on monitor N
# and moved to monitor M during auto-play: one game, screenshots in build/e2e-monitors-N-M/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web}
e2e=${MORVANE_E2E_DIR:-build/e2e}
games=${MORVANE_E2E_GAMES:-3}
engine=${MORVANE_E2E_ENGINE:-strong}
docs_picture=docs/screenshots/linux-desktop-autoplay.png
refresh_docs=0
browser_kind=chromium scale=1 scale_by=''
monitors='' start_monitor='' move_monitor=''
while [ $# -gt 0 ]; do
  case "$1" in
    --refresh-docs) refresh_docs=1; shift ;;
    --browser|--scale|--scale-by|--monitors|--monitor|--move-to-monitor)
      if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
        echo "test-linux-desktop.sh: $1 needs a value" >&2
        exit 2
      fi ;;&
    --browser) browser_kind=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --scale-by) scale_by=$2; shift 2 ;;
    --monitors) monitors=$2; shift 2 ;;
    --monitor) start_monitor=$2; shift 2 ;;
    --move-to-monitor) move_monitor=$2; shift 2 ;;
    -h|--help) sed -n '2,23p' "$0"; exit 0 ;;
    *) echo "test-linux-desktop.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
variant=()
if [ "$browser_kind" != chromium ] || [ "$scale" != 1 ] || [ -n "$scale_by" ]; then
  variant=(--browser "$browser_kind" --scale "$scale" ${scale_by:+--scale-by "$scale_by"})
  games=${MORVANE_E2E_GAMES:-1}
  e2e=${MORVANE_E2E_DIR:-build/e2e-$browser_kind-$scale}
  refresh_docs=0
fi
display=(--size 1600x1000x24)
if [ -n "$monitors" ] || [ -n "$start_monitor" ] || [ -n "$move_monitor" ]; then
  if [ -z "$monitors" ] || [ -z "$start_monitor" ]; then
    echo "test-linux-desktop.sh: --monitor and --move-to-monitor go with --monitors, and --monitors with --monitor" >&2
    exit 2
  fi
  # shellcheck source=lib/monitors.sh
  source "$root/scripts/lib/monitors.sh"
  if ! why=$(morvane_parse_monitors "$monitors" 2>&1); then
    echo "test-linux-desktop.sh: --monitors: $why" >&2
    exit 2
  fi
  display=(--monitors "$monitors")
  variant+=(--monitor "$start_monitor" ${move_monitor:+--move-to-monitor "$move_monitor"})
  games=${MORVANE_E2E_GAMES:-1}
  e2e=${MORVANE_E2E_DIR:-build/e2e-monitors-$start_monitor-${move_monitor:-0}}
  refresh_docs=0
fi
case "$games" in
  ''|*[!0-9]*|0*) echo "test-linux-desktop.sh: MORVANE_E2E_GAMES needs a whole number from 1, not '$games'" >&2; exit 2 ;;
esac
for dir_var in build web e2e; do
  if [ -z "${!dir_var}" ]; then
    echo "test-linux-desktop.sh: the $dir_var folder is empty (MORVANE_BUILD_DIR, MORVANE_WEB_DIR, MORVANE_E2E_DIR)" >&2
    exit 2
  fi
done
started=$SECONDS
# What the committed files are before the run, to prove the run left them alone.
committed_sums() { find docs resources -type f -print0 2>/dev/null | sort -z | xargs -0 sha256sum; }
committed_before=$(committed_sums)

echo "-- practice page (emscripten)"
# Stages may run side by side: one build at a time in a shared tree.
mkdir -p build
page=$(flock build/.e2e-build.lock bash scripts/build-web.sh "$web")

echo "-- Linux build: morvane, morvane-e2e-desktop, practice-render ($build)"
# One build of this tree at a time: other desktop stages build in it too.
build_linux_tree "$build" morvane morvane-e2e-desktop practice-render

copy_args=()
[ "$refresh_docs" = 1 ] && copy_args=(--copy-screenshot "$docs_picture")
echo "-- Morvane beside $browser_kind at scale $scale on a virtual display"
status=0
bash scripts/with-xvfb.sh --wm "${display[@]}" -- \
  bash tests/e2e_linux/play_beside_chromium.sh --build "$build" --page "$page" --out "$e2e" \
  --games "$games" --seed 1 --overlay-every 1 --engine "$engine" "${variant[@]}" "${copy_args[@]}" ||
  status=$?
if [ "$refresh_docs" = 0 ] && [ "$(committed_sums)" != "$committed_before" ]; then
  echo "FAIL: the stage changed committed files under docs/ or resources/" >&2
  status=1
fi
[ "$refresh_docs" = 1 ] && [ "$status" = 0 ] && echo "-- refreshed $docs_picture"
echo "-- Linux desktop stage ${variant[*]}: $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
