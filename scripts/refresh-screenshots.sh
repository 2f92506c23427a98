#!/usr/bin/env bash
# Refreshes the committed picture of a desktop run, docs/screenshots/linux-desktop-autoplay.png:
# runs the Linux desktop stage (scripts/test-linux-desktop.sh) and, when every check passed,
# copies its representative screenshot there. The test command never does this: run it by hand
# and commit the new picture. The other pictures of docs/screenshots/ are taken by hand.
#   bash scripts/refresh-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  case "$1" in
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "refresh-screenshots.sh: takes no options (got $1)" >&2; exit 2 ;;
  esac
fi
exec bash scripts/test-linux-desktop.sh --refresh-docs
