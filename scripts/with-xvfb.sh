#!/usr/bin/env bash
# Runs one command on a private virtual display and removes the display afterwards, whatever
# happens to the command.
#
#   with-xvfb.sh [--wm] [--size WIDTHxHEIGHTxDEPTH | --monitors LAYOUT] [--xvfb-arg ARG]...
#                [--] command [args...]
#
# The X server picks a free display number itself (-displayfd), so several runs can go on at the
# same time. --wm starts openbox on the display and waits until it manages windows. --xvfb-arg
# passes one more argument to Xvfb (for instance "-extension" "MIT-SHM" to run without shared
# memory). --monitors gives the display several monitors: LAYOUT is WIDTHxHEIGHT+X+Y for each,
# comma-separated, * after the primary one (1920x1080+1280+0*,1280x1024+0+0: a 1280 x 1024 monitor
# left of the primary); the screen is made large enough to hold them and RandR splits it (see
# scripts/lib/monitors.sh). A bad LAYOUT is refused before anything starts. The exit status is the
# command's; 125 when the display could not be started or an option is wrong.
set -uo pipefail

size=1600x1000x24
size_given=0
monitors=
wm=0
xvfb_args=()
# shellcheck source=lib/monitors.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/monitors.sh"
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=1; shift ;;
    --size)
      if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*x[1-9][0-9]*x(8|15|16|24|30|32)$ ]]; then
        echo "with-xvfb.sh: --size needs WIDTHxHEIGHTxDEPTH, for instance 1600x1000x24${2:+, not '$2'}" >&2
        exit 125
      fi
      size=$2; size_given=1; shift 2 ;;
    --monitors)
      if [ $# -lt 2 ] || [ -z "$2" ]; then
        echo "with-xvfb.sh: --monitors needs a layout, for instance 1920x1080+1280+0*,1280x1024+0+0" >&2
        exit 125
      fi
      if ! why=$(morvane_parse_monitors "$2" 2>&1); then
        echo "with-xvfb.sh: --monitors: $why" >&2
        exit 125
      fi
      morvane_parse_monitors "$2"
      monitors=$2; shift 2 ;;
    --xvfb-arg)
      if [ $# -lt 2 ] || [ -z "$2" ]; then
        echo "with-xvfb.sh: --xvfb-arg needs the argument to pass to Xvfb" >&2
        exit 125
      fi
      xvfb_args+=("$2"); shift 2 ;;
    --) shift; break ;;
    -*) echo "with-xvfb.sh: unknown option $1" >&2; exit 125 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: with-xvfb.sh [--wm] [--size WxHxD | --monitors LAYOUT] [--xvfb-arg ARG]... [--] command [args...]" >&2
  exit 125
fi
if [ -n "$monitors" ]; then
  if [ "$size_given" = 1 ]; then
    echo "with-xvfb.sh: --size and --monitors do not go together (the monitors give the screen's size)" >&2
    exit 125
  fi
  size=${morvane_monitor_screen}x24
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX") || exit 125
xvfb_pid=
wm_pid=
command_pid=

stop() {
  local pid
  for pid in $command_pid $wm_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  rm -rf "$workdir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$size" "${xvfb_args[@]}" 3>"$workdir/display" \
  >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!

number=
for _ in $(seq 200); do
  number=$(head -n1 "$workdir/display" 2>/dev/null | tr -dc '0-9')
  [ -n "$number" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 125
fi
export DISPLAY=":$number"

if [ -n "$monitors" ] && ! morvane_apply_monitors; then
  echo "with-xvfb.sh: the monitors $monitors could not be made" >&2
  exit 125
fi

if [ "$wm" = 1 ]; then
  HOME=$workdir openbox --sm-disable >"$workdir/wm.log" 2>&1 &
  wm_pid=$!
  ready=0
  for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=1
      break
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$ready" != 1 ]; then
    echo "with-xvfb.sh: openbox did not start" >&2
    cat "$workdir/wm.log" >&2
    exit 125
  fi
fi

# The command runs in the background so that a signal to this script is acted on at once (bash
# would hold a trap back until a foreground command ends). It keeps this script's input, which
# bash would otherwise replace with /dev/null for a background command.
if [ -r /dev/stdin ]; then
  "$@" </dev/stdin &
else
  "$@" &
fi
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
