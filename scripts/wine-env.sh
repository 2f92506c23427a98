# Sourced by the Windows test scripts: a virtual display and a fresh Wine prefix in which MinGW
# programs run headless. Afterwards DISPLAY, WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES are set
# and exported, a persistent wineserver runs (process starts drop from ~1.5 s to ~70 ms), and an
# EXIT trap stops the wineserver and the display again, however the caller ends.
#
#   MORVANE_WINE_PREFIX   where the prefix goes (default: build/wine-prefix beside the sources);
#                         it is deleted and made afresh
#   MORVANE_WINE_DISPLAY  an X display to use instead of starting Xvfb (e.g. ":0")
#   MORVANE_WINE_SCREEN   the Xvfb screen (default 1280x1024x24)

_morvane_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_morvane_wine_started=$(date +%s%N)
_morvane_xvfb_pid=""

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
}
trap morvane_wine_cleanup EXIT
trap 'exit 130' INT TERM

if [ -n "${MORVANE_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$MORVANE_WINE_DISPLAY
else
  # The first free display from :97 on.
  _n=97
  while [ -e "/tmp/.X${_n}-lock" ] || [ -e "/tmp/.X11-unix/X${_n}" ]; do _n=$((_n + 1)); done
  Xvfb ":$_n" -screen 0 "${MORVANE_WINE_SCREEN:-1280x1024x24}" -noreset -nolisten tcp \
    >/dev/null 2>&1 &
  _morvane_xvfb_pid=$!
  export DISPLAY=":$_n"
  for _i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${_n}" ] && break
    sleep 0.05
  done
  if ! [ -e "/tmp/.X11-unix/X${_n}" ]; then
    echo "wine-env: Xvfb did not start on :$_n" >&2
    return 1 2>/dev/null || exit 1
  fi
fi

export WINEPREFIX=${MORVANE_WINE_PREFIX:-$_morvane_root/build/wine-prefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
# Wine's background processes must not hold the caller's output pipes open: every start here
# has its standard streams on /dev/null.
wine wineboot --init </dev/null >/dev/null 2>&1
wineserver -w
# No crash dialog (it would never close); no window manager needed for hidden windows.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
  </dev/null >/dev/null 2>&1
wineserver -w
# From now on one wineserver stays up for every program the caller starts.
wineserver -p </dev/null >/dev/null 2>&1
# Start Wine's own background processes now, with harmless standard streams: started later by a
# test, they would inherit that test's output pipe and keep its runner waiting for ever. With a
# persistent wineserver they stay up for the whole session.
wine cmd.exe /c exit </dev/null >/dev/null 2>&1
_ms=$((($(date +%s%N) - _morvane_wine_started) / 1000000))
echo "wine-env: display $DISPLAY, prefix $WINEPREFIX, ready in ${_ms} ms"
