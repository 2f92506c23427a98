#!/usr/bin/env bash
# Runs Morvane's auto-play against the practice game on a simulated desktop, headless: installs
# what is missing, builds the morvane-sim tool (Release, in build/run-sim) and runs it. Arguments are
# passed to morvane-sim; without any it plays 20 games from seed 1.
#   bash scripts/run-sim.sh                      # morvane-sim --games 20 --seed 1
#   bash scripts/run-sim.sh --games 200 --seed 7 --quiet
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

cmake -S "$root" -B build/run-sim -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/run-sim --target morvane-sim -j "$(nproc)"

if [ $# -eq 0 ]; then
  set -- --games 20 --seed 1
fi
exec build/run-sim/tools/morvane-sim/morvane-sim "$@"
