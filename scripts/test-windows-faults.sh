#!/usr/bin/env bash
# Stage of the test command: Morvane.exe under Wine plays one game while the practice host's window
# is moved, covered for 10 s and minimised for 3 s; nothing may be clicked while the game is out of
# sight, and the counts must equal the host's. See scripts/run-windows-desktop-test.sh.
set -euo pipefail
if [ $# -gt 0 ]; then
  echo "test-windows-faults.sh: takes no options (got $1)" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
exec bash scripts/run-windows-desktop-test.sh faults 'MorvaneDesktopTest.RidesOut*'
