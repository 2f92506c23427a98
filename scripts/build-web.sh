#!/usr/bin/env bash
# Builds the practice page: one self-contained HTML file (the game compiled to WebAssembly and
# inlined) that works from file:// and from any web server. Prints the page's path.
#   bash scripts/build-web.sh [BUILD_DIR]     # default build/web -> build/web/practice.html
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ $# -gt 1 ] || { [ $# -eq 1 ] && { [ -z "$1" ] || [ "${1#-}" != "$1" ]; }; }; then
  echo "build-web.sh: takes one build folder at most (got: $*)" >&2
  echo "usage: bash scripts/build-web.sh [BUILD_DIR]" >&2
  exit 2
fi
dir=${1:-build/web}

# emscripten's JavaScript tools need the acorn parser of the node-acorn package; a Node.js that
# is not Debian's own does not look in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Stages that run side by side share the page's tree: one builds it at a time, the next finds it
# done.
mkdir -p "$dir"
exec 9>"$dir.lock"
flock 9
emcmake cmake -S "$root/web" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j 2 >&2
case $dir in /*) echo "$dir/practice.html" ;; *) echo "$root/$dir/practice.html" ;; esac
