# Sourced by the Windows test scripts: a virtual display and a Wine prefix in which MinGW programs
# run headless. Afterwards DISPLAY, WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES are set and
# exported, a persistent wineserver runs (process starts drop from ~1.5 s to ~70 ms), and an EXIT
# trap stops the wineserver and the display again, however the caller ends. Several callers may
# run at the same time: each gets a display and (by default) a prefix of its own.
#
#   MORVANE_WINE_PREFIX   the prefix to use. Without it, a fresh one is made under build/ and
#                         removed at the end. A folder named here is made afresh only if it is
#                         missing, empty, or a prefix this script made (it holds the marker file
#                         .morvane-wine-prefix); any other folder, a user's own prefix, is used as
#                         it is and never deleted.
#   MORVANE_WINE_DISPLAY  an X display to use instead of starting Xvfb (e.g. ":0")
#   MORVANE_WINE_SCREEN   the Xvfb screen (default 1280x1024x24)
#   MORVANE_WINE_MONITORS several monitors on the Xvfb screen, written as for scripts/with-xvfb.sh
#                         --monitors (e.g. 1920x1080+1280+0*,1280x1024+0+0). Wine then sees them
#                         as Windows does: the primary at 0,0, the others around it (a monitor
#                         left of it at negative coordinates). Not with MORVANE_WINE_SCREEN; with
#                         MORVANE_WINE_DISPLAY the display must have those monitors already.

_morvane_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_morvane_wine_started=$(date +%s%N)
_morvane_xvfb_pid=""
_morvane_xvfb_dir=""
_morvane_own_prefix=""  # a prefix made for this run alone, removed at the end
_morvane_prefix_marker=.morvane-wine-prefix

morvane_wine_cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$_morvane_xvfb_pid" ]; then
    kill "$_morvane_xvfb_pid" 2>/dev/null || true
    wait "$_morvane_xvfb_pid" 2>/dev/null || true
    _morvane_xvfb_pid=""
  fi
  [ -n "$_morvane_xvfb_dir" ] && rm -rf "$_morvane_xvfb_dir"
  # Only a prefix that holds the marker of this script is ever deleted.
  if [ -n "$_morvane_own_prefix" ] && [ -f "$_morvane_own_prefix/$_morvane_prefix_marker" ]; then
    rm -rf "$_morvane_own_prefix"
  fi
  _morvane_own_prefix=""
}
trap morvane_wine_cleanup EXIT
trap 'exit 130' INT TERM

morvane_wine_fail() {
  echo "wine-env: $*" >&2
  return 1 2>/dev/null || exit 1
}

if [ -n "${MORVANE_WINE_SCREEN:-}" ] &&
  ! [[ $MORVANE_WINE_SCREEN =~ ^[1-9][0-9]*x[1-9][0-9]*x(8|15|16|24|30|32)$ ]]; then
  morvane_wine_fail "MORVANE_WINE_SCREEN needs WIDTHxHEIGHTxDEPTH, for instance 1280x1024x24, not '$MORVANE_WINE_SCREEN'" || return 1 2>/dev/null || exit 1
fi

# shellcheck source=lib/monitors.sh
source "$_morvane_root/scripts/lib/monitors.sh"
if [ -n "${MORVANE_WINE_MONITORS:-}" ]; then
  if ! _why=$(morvane_parse_monitors "$MORVANE_WINE_MONITORS" 2>&1); then
    morvane_wine_fail "MORVANE_WINE_MONITORS: $_why" || return 1 2>/dev/null || exit 1
  fi
  if [ -n "${MORVANE_WINE_SCREEN:-}" ]; then
    morvane_wine_fail "MORVANE_WINE_SCREEN and MORVANE_WINE_MONITORS do not go together" || return 1 2>/dev/null || exit 1
  fi
  morvane_parse_monitors "$MORVANE_WINE_MONITORS"
  MORVANE_WINE_SCREEN=${morvane_monitor_screen}x24
fi

if [ -n "${MORVANE_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$MORVANE_WINE_DISPLAY
else
  # The X server picks a free display number itself and writes it to fd 3 once it listens: no
  # race with another run starting at the same moment (scripts/with-xvfb.sh does the same).
  _morvane_xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/morvane-wine-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${MORVANE_WINE_SCREEN:-1280x1024x24}" -noreset -nolisten tcp \
    3>"$_morvane_xvfb_dir/display" >"$_morvane_xvfb_dir/xvfb.log" 2>&1 &
  _morvane_xvfb_pid=$!
  _n=
  for _i in $(seq 1 200); do
    _n=$(head -n1 "$_morvane_xvfb_dir/display" 2>/dev/null | tr -dc '0-9')
    [ -n "$_n" ] && break
    kill -0 "$_morvane_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$_n" ]; then
    cat "$_morvane_xvfb_dir/xvfb.log" >&2
    morvane_wine_fail "Xvfb did not start" || return 1 2>/dev/null || exit 1
  fi
  export DISPLAY=":$_n"
  if [ -n "${MORVANE_WINE_MONITORS:-}" ] && ! morvane_apply_monitors; then
    morvane_wine_fail "the monitors $MORVANE_WINE_MONITORS could not be made" || return 1 2>/dev/null || exit 1
  fi
fi

if [ -n "${MORVANE_WINE_PREFIX:-}" ]; then
  case $MORVANE_WINE_PREFIX in
    /*) WINEPREFIX=$MORVANE_WINE_PREFIX ;;
    *) WINEPREFIX=$(pwd)/$MORVANE_WINE_PREFIX ;;
  esac
  if [ -e "$WINEPREFIX" ] && [ ! -d "$WINEPREFIX" ]; then
    morvane_wine_fail "MORVANE_WINE_PREFIX names $WINEPREFIX, which is not a folder" || return 1 2>/dev/null || exit 1
  fi
  if [ -f "$WINEPREFIX/$_morvane_prefix_marker" ]; then
    rm -rf "$WINEPREFIX"  # a prefix this script made earlier: made afresh
  fi
  if [ ! -d "$WINEPREFIX" ] || [ -z "$(ls -A "$WINEPREFIX")" ]; then
    mkdir -p "$WINEPREFIX" && touch "$WINEPREFIX/$_morvane_prefix_marker"
  fi
else
  mkdir -p "$_morvane_root/build"
  WINEPREFIX=$(mktemp -d "$_morvane_root/build/wine-prefix.XXXXXX")
  touch "$WINEPREFIX/$_morvane_prefix_marker"
  _morvane_own_prefix=$WINEPREFIX
fi
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
# Wine's background processes must not hold the caller's output pipes open: every start here
# has its standard streams on /dev/null.
wine wineboot --init </dev/null >/dev/null 2>&1
wineserver -w
# No crash dialog (it would never close); no window manager needed for hidden windows.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
  </dev/null >/dev/null 2>&1
# Wine's RandR driver knows the screen's outputs only; without it Wine reads the monitors through
# Xinerama, which lists the ones RandR split the screen into (read when its wineserver starts).
if [ -n "${MORVANE_WINE_MONITORS:-}" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f \
    </dev/null >/dev/null 2>&1
fi
wineserver -w
# From now on one wineserver stays up for every program the caller starts.
wineserver -p </dev/null >/dev/null 2>&1
# Start Wine's own background processes now, with harmless standard streams: started later by a
# test, they would inherit that test's output pipe and keep its runner waiting for ever. With a
# persistent wineserver they stay up for the whole session.
wine cmd.exe /c exit </dev/null >/dev/null 2>&1
_ms=$((($(date +%s%N) - _morvane_wine_started) / 1000000))
echo "wine-env: display $DISPLAY, prefix $WINEPREFIX, ready in ${_ms} ms"
