#!/usr/bin/env bash
# Stage of the test command: Morvane.exe under Wine beside the practice host started at other sizes
# and places than its page needs (larger and partly off the screen; smaller and maximised). Each
# run plays one whole game; Morvane must size the page area to 848 x 600 first and count the game
# as the host does. See scripts/run-windows-desktop-test.sh.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-windows-geometry.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
exec bash scripts/run-windows-desktop-test.sh geometry 'MorvaneDesktopTest.PlaysFrom*'
