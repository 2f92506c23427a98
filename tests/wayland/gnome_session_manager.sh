#!/usr/bin/env bash
# Run by scripts/with-wayland.sh --compositor gnome: GNOME's own session manager (gnome-session,
# its built-in session management, a session of no components) on the desktop's session bus, then
# the test program. gnome-session wants a system bus; a private one of this run's own stands in
# (it then finds neither logind nor systemd there, which only its own suspend inhibit needs).
#   gnome_session_manager.sh TEST-PROGRAM [TEST-ARGS...]
# Exit status: the test program's; 77 when gnome-session is not installed (CTest: skipped).
set -uo pipefail
if ! command -v gnome-session >/dev/null; then
  echo "gnome-session is not installed (gnome-session-bin): skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-gnome-session.XXXXXX")
session_pid= system_pid=
cleanup() {
  local pid
  for pid in $session_pid $system_pid; do
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
  done
  [ -n "$session_pid" ] && wait "$session_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkdir -p "$work/config/gnome-session/sessions" "$work/home"
cat >"$work/config/gnome-session/sessions/morvane-test.session" <<'SESSION'
[GNOME Session]
Name=Morvane test session
RequiredComponents=
SESSION
dbus-daemon --session --fork --print-address=4 --print-pid=3 3>"$work/system.pid" \
  4>"$work/system.address" 2>/dev/null
system_pid=$(head -n1 "$work/system.pid")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system.address") HOME=$work/home \
  XDG_CONFIG_HOME=$work/config gnome-session --builtin --session=morvane-test \
  --disable-acceleration-check >"$work/session.log" 2>&1 &
session_pid=$!
ready=0
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.gnome.SessionManager /org/gnome/SessionManager \
    org.gnome.SessionManager.GetInhibitors >/dev/null 2>&1; then
    ready=1
    break
  fi
  kill -0 "$session_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$ready" != 1 ]; then
  echo "GNOME's session manager did not start:"
  cat "$work/session.log"
  exit 1
fi
"$@"
