#!/usr/bin/env bash
# The Wayland desktop stage of the test command: Morvane for Linux against the practice page in
# a real Chromium running natively on Wayland, on a headless compositor of its own
# (scripts/with-wayland.sh, 1600 x 1000). Builds what it needs like scripts/test-linux-desktop.sh
# (the page into build/web; morvane, the desktop helper tool and practice-render in build/release
# unless MORVANE_BUILD_DIR names another), then runs tests/e2e_linux/play_beside_chromium.sh for
# one whole game: Ctrl+= zooms the page, Morvane must find the browser, reset the zoom, size the
# page area to 848 x 600, read the game, and after an injected click on AutoPlay play the game,
# its count equal to the page's. Screenshots go to build/e2e-wayland-COMPOSITOR/.
# On GNOME (mutter headless with the desktop portal) Morvane goes through the portal: the run answers
# its consent dialog through mutter's own API, as the user would, and starts Chromium at the size
# the game needs, since Morvane cannot resize windows there.
# With --outputs LAYOUT the compositor shows several outputs (scripts/with-wayland.sh --outputs),
# --monitor N puts the browser on monitor N before Morvane starts and --move-to N moves it to monitor
# N a few seconds into the game; Morvane's window must be on the browser's monitor, clear of the
# game. Screenshots then go to build/e2e-wayland-COMPOSITOR-monitors/.
#   bash scripts/test-linux-wayland.sh [--compositor sway|kwin|gnome] [--outputs LAYOUT]
#                                      [--monitor N] [--move-to N]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
compositor=sway
outputs=() placing=()
while [ $# -gt 0 ]; do
  case "$1" in
    --compositor)
      if [ $# -lt 2 ] || ! [[ $2 =~ ^(sway|kwin|gnome)$ ]]; then
        echo "test-linux-wayland.sh: --compositor takes sway, kwin or gnome" >&2
        exit 2
      fi
      compositor=$2; shift 2 ;;
    --outputs|--monitor|--move-to)
      if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
        echo "test-linux-wayland.sh: $1 needs a value" >&2
        exit 2
      fi
      case "$1" in
        --outputs) outputs=(--outputs "$2") ;;
        --monitor) placing+=(--wayland-monitor "$2") ;;
        --move-to) placing+=(--wayland-move-to "$2") ;;
      esac
      shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "test-linux-wayland.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web}
suffix=
[ ${#outputs[@]} -gt 0 ] && suffix=-monitors
e2e=${MORVANE_E2E_DIR:-build/e2e-wayland-$compositor$suffix}
engine=${MORVANE_E2E_ENGINE:-strong}
started=$SECONDS
committed_sums() { find docs resources -type f -print0 2>/dev/null | sort -z | xargs -0 sha256sum; }
committed_before=$(committed_sums)

echo "-- practice page (emscripten)"
mkdir -p build
page=$(flock build/.e2e-build.lock bash scripts/build-web.sh "$web")

targets=(morvane morvane-e2e-desktop practice-render)
[ "$compositor" = gnome ] && targets+=(morvane-mutter-operator)
echo "-- Linux build: ${targets[*]} ($build)"
build_linux_tree "$build" "${targets[@]}"

echo "-- Morvane beside Chromium on a headless $compositor (native Wayland)"
status=0
[ ${#outputs[@]} -gt 0 ] || outputs=(--size 1600x1000)
bash scripts/with-wayland.sh --compositor "$compositor" "${outputs[@]}" -- \
  bash tests/e2e_linux/play_beside_chromium.sh --build "$build" --page "$page" --out "$e2e" \
  --games 1 --seed 1 --overlay-every 1 --engine "$engine" "${placing[@]}" || status=$?
if [ "$(committed_sums)" != "$committed_before" ]; then
  echo "FAIL: the stage changed committed files under docs/ or resources/" >&2
  status=1
fi
echo "-- Wayland desktop stage ($compositor): $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
exit "$status"
