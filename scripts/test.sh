#!/usr/bin/env bash
# The whole test command: install what is missing, build, run every test, then run the tests
# again under AddressSanitizer + UndefinedBehaviorSanitizer and the thread tests under
# ThreadSanitizer; then the desktop stages: the Windows build under Wine and the Linux product
# beside Chromium, each on its own virtual display. Build trees live in build/ beside the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
if [ $# -gt 0 ]; then
  echo "test.sh: takes no options (got $1); the stages run alone with scripts/test-windows.sh and scripts/test-linux-desktop.sh" >&2
  exit 2
fi

bash scripts/install-deps.sh

# The compiler cache makes a repeated run rebuild only what changed, and a clone of the same
# sources in another folder reuse what this one compiled: paths under the tree are hashed relative
# to it (base_dir) and the working folder is left out of the hash (debug information then names
# the folder that compiled an object first).
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
fi

configure() {  # configure <dir> [cmake args...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DMORVANE_WERROR=ON "$@" >/dev/null
}

echo "== Release build and tests"
configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure build/asan -DCMAKE_BUILD_TYPE=Debug "-DMORVANE_SANITIZE=address;undefined" -DMORVANE_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE "slow|e2e"

echo "== ThreadSanitizer (thread tests)"
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=thread -DMORVANE_BUILD_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target morvane_thread_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L thread

echo "== Desktop builds (Windows tree, practice page)"
cmake -S "$root" -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
  -DMORVANE_WERROR=ON >/dev/null
cmake --build build/windows -j "$jobs"
bash scripts/build-web.sh build/web >/dev/null

# The desktop stages, side by side: each starts and stops its own virtual display (and Wine
# prefix), so they share no screen, pointer or keyboard. Their logs go to build/stages/.
desktop_stages=(
  "bash scripts/test-windows.sh"
  "bash scripts/test-windows-geometry.sh"
  "bash scripts/test-windows-faults.sh"
  "bash scripts/test-linux-desktop.sh"
  "bash scripts/test-linux-desktop-faults.sh"
  # Native Wayland Chromium on a headless sway, a headless KWin and a headless GNOME (through
  # the desktop portal): one game each.
  "bash scripts/test-linux-wayland.sh --compositor sway"
  "bash scripts/test-linux-wayland.sh --compositor kwin"
  "bash scripts/test-linux-wayland.sh --compositor gnome"
  # Two outputs on KWin: the browser on the second monitor, Morvane's window beside it there.
  "bash scripts/test-linux-wayland.sh --compositor kwin --outputs 1280x1024@1+0+0,1280x1024@1+1280+0 --monitor 2"
  "bash scripts/test-windows-install.sh"
  "bash scripts/test-linux-install.sh"
  # Display scaling and Firefox: one game each (1.75 has no zoom that cancels it: advice only).
  "bash scripts/test-linux-desktop.sh --scale 1.25 --scale-by resources"
  "bash scripts/test-linux-desktop.sh --scale 1.5"
  "bash scripts/test-linux-desktop.sh --scale 2"
  "bash scripts/test-linux-desktop.sh --scale 1.75"
  "bash scripts/test-linux-desktop.sh --browser firefox"
  "bash scripts/test-windows-scale.sh"
  # Two monitors, one left of the primary: the browser starts there and is moved to the primary
  # mid-game (Chromium on X11; the practice host under Wine, where that monitor is at -1280,0).
  "bash scripts/test-linux-desktop.sh --monitors '1920x1080+1280+0*,1280x1024+0+0' --monitor 2 --move-to-monitor 1"
  "bash scripts/test-windows-monitors.sh"
  # The short unattended run (bash scripts/soak-desktop.sh --minutes 5 --lock-seconds 65 --every 30
  # --monitor-seconds 30 --cpu-check no) is not among them yet: beside two other stages on two
  # cores its blocked-input check overran its 60 s bound (75 s), where alone it stops in 38-45 s.
)
echo "== Desktop stages"
bash scripts/run-stages.sh --logs build/stages -- "${desktop_stages[@]}"
