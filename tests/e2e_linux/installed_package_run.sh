#!/usr/bin/env bash
# The installed Morvane on an X display (a virtual one from scripts/test-linux-install.sh), with the
# HOME of the caller (a throwaway one): changes an option through the options dialog as a user
# would, checks that it lands in $HOME/.config/morvane/Tamsel.ini and nowhere near the program,
# then plays one whole game beside Chromium (tests/e2e_linux/play_beside_chromium.sh) with it.
#
#   installed_package_run.sh --morvane PROGRAM --build DIR --page FILE --out DIR
#
# DIR must hold tests/e2e_linux/morvane-e2e-desktop and tools/practice-render/practice-render.
# The exit status is the number of failed checks (0: all passed).
set -uo pipefail

morvane='' build='' page='' out=''
while [ $# -gt 0 ]; do
  case "$1" in
    --morvane) morvane=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --page) page=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "installed_package_run.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
if [ -z "$morvane" ] || [ -z "$build" ] || [ -z "$page" ] || [ -z "$out" ] || [ -z "${DISPLAY:-}" ]; then
  echo "installed_package_run.sh: --morvane, --build, --page, --out and a DISPLAY are needed" >&2
  exit 64
fi
tool=$build/tests/e2e_linux/morvane-e2e-desktop
mkdir -p "$out"
ini=${XDG_CONFIG_HOME:-$HOME/.config}/morvane/Tamsel.ini
failures=0
pid=
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
log() { echo "[$(date +%H:%M:%S)] $*"; }
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
}
trap cleanup EXIT
wait_for() {  # wait_for SECONDS COMMAND...
  local until=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $until ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.3
  done
  return 1
}

# ---- An option changed through the dialog: the play speed to its fastest (Home on the slider).
[ ! -e "$ini" ] || fail "$ini exists before the run"
log "starting $morvane"
"$morvane" >"$out/morvane-options.log" 2>&1 &
pid=$!
if ! wait_for 30 "$tool" find-window --title "Morvane "; then
  fail "the installed Morvane did not show its window (see $out/morvane-options.log)"
  exit "$failures"
fi
read -r window wx wy _ _ < <("$tool" find-window --title "Morvane ")
"$tool" activate "$window"
sleep 0.5
# The menu bar is the top row of the window's client area; "Options" is its first menu, and
# "Program options" the menu's first item.
"$tool" click $((wx + 25)) $((wy + 10))
sleep 0.5
"$tool" key Down
"$tool" key Return
if ! wait_for 10 "$tool" find-window --title "Program options"; then
  fail "the options dialog did not open"
  "$tool" capture "$out/installed-options-missing.png"
  exit "$failures"
fi
read -r dialog _ _ _ _ < <("$tool" find-window --title "Program options")
"$tool" activate "$dialog"
sleep 0.3
# The dialog opens with the focus on its first check box; going backwards from there the focus
# chain wraps to Cancel, Default, OK, the strong-play check box and then the speed slider (the
# check below fails loudly should the chain change).
for _ in 1 2 3 4 5; do "$tool" key shift+Tab; done
"$tool" key Home
"$tool" capture "$out/installed-options.png"
"$tool" key Return
wait_for 10 test -f "$ini" || fail "no settings file at $ini after OK"
if [ -f "$ini" ]; then
  speed=$(tr -d '\r' <"$ini" | sed -n 's/^PlaySpeed:=//p')
  [ "$speed" = 1 ] || fail "PlaySpeed: in $ini is '${speed}', not 1 (the dialog's change did not land)"
  log "settings saved in $ini (PlaySpeed:=$speed)"
fi
program_dir=$(dirname "$(readlink -f "$morvane")")
for beside in "$program_dir/Tamsel.ini" "$program_dir/../share/morvane/Tamsel.ini"; do
  [ ! -e "$beside" ] || fail "a settings file was written beside the program: $beside"
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# ---- One whole game beside Chromium with the installed program and the settings just saved.
bash "$(dirname "$0")/play_beside_chromium.sh" --morvane "$morvane" --build "$build" \
  --page "$page" --out "$out" --games 1 --seed 3 --overlay-every 0 --timeout 300 ||
  failures=$((failures + $?))
speed=$(tr -d '\r' <"$ini" 2>/dev/null | sed -n 's/^PlaySpeed:=//p')
[ "$speed" = 1 ] || fail "the settings file lost the change during the game"
exit "$failures"
