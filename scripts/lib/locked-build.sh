# shellcheck shell=bash
# Builds in a tree that several stages share, one build of the tree at a time (a lock file beside
# it): stages that run side by side wait for each other's build and then find it done. Sourced by
# the stage scripts; `root` must name the source tree.

# build_linux_tree BUILD TARGET...: the Linux tree BUILD (configured on first use, release with
# debug information and warnings as errors) builds TARGETs on every core.
build_linux_tree() {
  local build=$1
  shift
  mkdir -p "$build"
  (
    flock 9
    if [ ! -f "$build/build.ninja" ]; then
      cmake -S "${root:?}" -B "$build" -G Ninja -DMORVANE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" --target "$@"
  ) 9>"$build.lock"
}

# build_windows_tree BUILD JOBS [TARGET...]: the MinGW-w64 tree BUILD, configured again each time,
# builds TARGETs (every target when none is named) with JOBS parallel jobs.
build_windows_tree() {
  local build=$1 jobs=$2
  shift 2
  mkdir -p "$build"
  (
    flock 9
    cmake -S "${root:?}" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="${root:?}/cmake/toolchain-mingw-w64.cmake" \
      -DMORVANE_WERROR=ON >/dev/null
    if [ $# -gt 0 ]; then
      cmake --build "$build" -j "$jobs" --target "$@"
    else
      cmake --build "$build" -j "$jobs"
    fi
  ) 9>"$build.lock"
}
