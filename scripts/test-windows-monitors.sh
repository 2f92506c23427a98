#!/usr/bin/env bash
# Stage of the test command: Morvane.exe under Wine on a desktop of two monitors, a 1280 x 1024 one
# left of a 1920 x 1080 primary (Wine sees it at negative coordinates, as Windows does). The
# practice host opens on the left monitor; Morvane must open beside it there, size the page without
# taking the window to the other monitor, and play; the host is moved to the primary mid-game, and
# Morvane must follow it (its own window too) and count the whole game as the host does. See
# scripts/run-windows-desktop-test.sh.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-windows-monitors.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
MORVANE_E2E_MONITORS=1 MORVANE_WINE_MONITORS='1920x1080+1280+0*,1280x1024+0+0' \
  exec bash scripts/run-windows-desktop-test.sh monitors \
  'MorvaneDesktopTest.FollowsTheBrowserFromTheLeftMonitorToThePrimary'
