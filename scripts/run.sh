#!/usr/bin/env bash
# Runs Morvane for Linux against the practice game in Chromium: installs what a fresh Debian 12
# machine lacks, builds morvane (Release, build/run) and the practice page (build/web), opens the
# page in Chromium with Morvane beside it on your display ($DISPLAY) or, without one, on a virtual
# display, presses AutoPlay and lets it play a few games. Then it prints the result (games, wins,
# and whether Morvane's count equals the page's), saves a screenshot (its path is printed) and
# exits, closing Chromium and Morvane.
#   bash scripts/run.sh              # 3 games
#   bash scripts/run.sh --games 5 [--seed S]
# The headless simulator runner of earlier versions is scripts/run-sim.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

games=3
seed=1
usage() { echo "usage: bash scripts/run.sh [--games N] [--seed S]" >&2; exit 2; }
# value OPTION ARGS...: the option's value, or a clear message and exit status 2 when it is missing.
value() {
  if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
    echo "run.sh: $1 needs a value" >&2
    usage
  fi
  printf '%s' "$2"
}
while [ $# -gt 0 ]; do
  case "$1" in
    --games) games=$(value "$@") || exit 2; shift 2 ;;
    --seed) seed=$(value "$@") || exit 2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown option $1" >&2; usage ;;
  esac
done
case "$games" in *[!0-9]*|0*) echo "run.sh: --games needs a whole number from 1 to 1000, not '$games'" >&2; exit 2 ;; esac
[ "$games" -le 1000 ] || { echo "run.sh: --games needs a whole number from 1 to 1000, not '$games'" >&2; exit 2; }
case "$seed" in *[!0-9]*) echo "run.sh: --seed needs a whole number, not '$seed'" >&2; exit 2 ;; esac
[ "${#seed}" -le 18 ] || { echo "run.sh: --seed needs a whole number below 10^18, not '$seed'" >&2; exit 2; }

bash scripts/install-deps.sh

page=$(bash scripts/build-web.sh build/web)
cmake -S "$root" -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMORVANE_BUILD_TESTS=ON -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/run -j "$(nproc)" --target morvane morvane-e2e-desktop practice-render

out=build/run-desktop
args=(--build build/run --page "$page" --out "$out" --games "$games" --seed "$seed"
      --timeout $((120 + 180 * games)))
status=0
if [ -n "${DISPLAY:-}" ]; then
  echo "Playing $games games on your display $DISPLAY (Chromium and Morvane open for the run)"
  bash tests/e2e_linux/play_beside_chromium.sh "${args[@]}" --no-zoom || status=$?
else
  echo "No DISPLAY: playing $games games on a virtual display"
  bash scripts/with-xvfb.sh --wm --size 1600x1000x24 -- \
    bash tests/e2e_linux/play_beside_chromium.sh "${args[@]}" || status=$?
fi

shot=$out/linux-desktop-3-playing.png
[ -f "$shot" ] || shot=$out/linux-desktop-4-done.png
case $shot in /*) ;; *) shot=$root/$shot ;; esac
[ -f "$shot" ] && echo "Screenshot: $shot"
exit "$status"
