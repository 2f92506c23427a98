#!/usr/bin/env bash
# Runs one command on a private headless Wayland compositor and stops the compositor afterwards,
# whatever happens to the command.
#
#   with-wayland.sh [--compositor sway|kwin|gnome] [--size WIDTHxHEIGHT | --outputs LAYOUT] [--]
#                   command [args...]
#
# --outputs LAYOUT: several outputs instead of one of --size, each WIDTHxHEIGHT@SCALE+X+Y (its mode in
# pixels, its scale, its place in the layout in logical units), separated by commas, for instance
# 1280x1024@1+0+0,2560x1440@2+1280+0 (a second output of scale 2, 1280 logical units wide, right
# of the first). sway takes any such layout (scales from 1 to 4, outputs that do not overlap). KWin
# and GNOME place their virtual outputs themselves, side by side from 0,0 in the order given: there
# the layout must say just that; KWin takes one size and one scale for all of them, GNOME sizes of
# its own for each at scale 1. A layout that cannot be made is refused before anything starts. The
# command gets the layout in MORVANE_WAYLAND_OUTPUTS.
#
# sway runs headless (no GPU, no input devices, software rendering). It refuses to run as root,
# so when this script runs as root it starts sway as the unprivileged user "nobody" with a
# runtime folder of its own (mode 0700, owned by that user); the command runs as the caller with
# XDG_RUNTIME_DIR pointing there (root may enter it). Every window floats, so that it keeps the
# size and place it is given. The command gets WAYLAND_DISPLAY, XDG_RUNTIME_DIR and, for sway,
# SWAYSOCK (its IPC socket). DISPLAY is removed: programs talk Wayland.
#
# kwin runs as kwin_wayland --virtual with a session bus of its own (its screenshot and scripting
# services are D-Bus services). The packaged binary carries a file capability that a container
# cannot grant, so a plain copy of it runs. KWin hands its privileged interfaces (fake input,
# window management, screenshots) only to programs whose installed .desktop file lists them (see
# README.md, "Wayland desktops"); the programs under test here are not installed, so the check is
# switched off for this private compositor (KWIN_WAYLAND_NO_PERMISSION_CHECKS for the Wayland
# interfaces, KWIN_SCREENSHOT_NO_PERMISSION_CHECKS for ScreenShot2).
#
# gnome runs mutter headless (one virtual monitor, software rendering) with a session bus of its
# own, PipeWire and WirePlumber (the screen-cast streams travel through them), and the desktop portal
# with its GNOME backend, so that programs reach the screen and input the way GNOME allows it:
# through org.freedesktop.portal.RemoteDesktop and ScreenCast, whose consent dialog mutter shows.
# mutter's own remote-desktop API (org.gnome.Mutter.RemoteDesktop) answers on the same bus. The
# command also gets DBUS_SESSION_BUS_ADDRESS and XDG_CURRENT_DESKTOP=GNOME.
#
# The exit status is the command's; 125 when the compositor could not be started.
set -uo pipefail

compositor=sway
size=1600x1000
outputs_spec=
while [ $# -gt 0 ]; do
  case "$1" in
    --compositor)
      if [ $# -lt 2 ] || ! [[ $2 =~ ^(sway|kwin|gnome)$ ]]; then
        echo "with-wayland.sh: --compositor takes sway, kwin or gnome${2:+, not '$2'}" >&2
        exit 125
      fi
      compositor=$2; shift 2 ;;
    --size)
      if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]{2,4}x[1-9][0-9]{2,4}$ ]]; then
        echo "with-wayland.sh: --size needs WIDTHxHEIGHT, for instance 1600x1000${2:+, not '$2'}" >&2
        exit 125
      fi
      size=$2; shift 2 ;;
    --outputs)
      if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
        echo "with-wayland.sh: --outputs needs WIDTHxHEIGHT@SCALE+X+Y[,...], for instance 1280x1024@1+0+0,2560x1440@2+1280+0" >&2
        exit 125
      fi
      outputs_spec=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "with-wayland.sh: unknown option $1" >&2; exit 125 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: with-wayland.sh [--compositor sway|kwin|gnome] [--size WxH | --outputs LAYOUT] [--] command [args...]" >&2
  exit 125
fi
# check_outputs LAYOUT COMPOSITOR: prints the outputs one a line (width height scale x y, logical width
# and height) or says on stderr why the compositor cannot show that layout and fails.
check_outputs() {
  local item items=() layout=$1 which=$2
  IFS=, read -r -a items <<<"$layout"
  [ "${#items[@]}" -ge 1 ] && [ "${layout%,}" = "$layout" ] || { echo "with-wayland.sh: --outputs has an empty entry: '$layout'" >&2; return 1; }
  for item in "${items[@]}"; do
    if ! [[ $item =~ ^([1-9][0-9]{2,4})x([1-9][0-9]{2,4})@([0-9]+(\.[0-9]+)?)\+(-?[0-9]{1,5})\+(-?[0-9]{1,5})$ ]]; then
      echo "with-wayland.sh: --outputs needs WIDTHxHEIGHT@SCALE+X+Y for each output, not '$item'" >&2
      return 1
    fi
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[5]} ${BASH_REMATCH[6]}"
  done | awk -v which="$which" '
    function fail(text) { print "with-wayland.sh: " text > "/dev/stderr"; bad = 1; exit 1 }
    {
      w[NR] = $1; h[NR] = $2; s[NR] = $3; x[NR] = $4; y[NR] = $5
      if (s[NR] < 1 || s[NR] > 4) fail("output " NR " has scale " $3 ": the scale must be from 1 to 4")
      lw[NR] = int($1 / $3 + 0.5); lh[NR] = int($2 / $3 + 0.5)
    }
    END {
      if (bad) exit 1
      for (i = 1; i <= NR; i++) for (j = i + 1; j <= NR; j++)
        if (x[i] < x[j] + lw[j] && x[j] < x[i] + lw[i] && y[i] < y[j] + lh[j] && y[j] < y[i] + lh[i])
          fail("outputs " i " and " j " overlap (output " i " covers " lw[i] "x" lh[i] " logical units from " x[i] "," y[i] ")")
      along = 0
      for (i = 1; i <= NR; i++) {
        if (which != "sway" && (x[i] != along || y[i] != 0))
          fail(which " places its outputs side by side from 0,0: output " i " must be at " along ",0, not " x[i] "," y[i])
        if (which == "kwin" && (w[i] != w[1] || h[i] != h[1] || s[i] != s[1]))
          fail("kwin gives every output one size and one scale: output " i " is " w[i] "x" h[i] "@" s[i] ", output 1 " w[1] "x" h[1] "@" s[1])
        if (which == "gnome" && s[i] != 1)
          fail("gnome here runs every virtual monitor at scale 1, not " s[i])
        along += lw[i]
        print w[i], h[i], s[i], x[i], y[i], lw[i], lh[i]
      }
    }'
}
if [ -n "$outputs_spec" ]; then
  if [ "$size" != 1600x1000 ]; then
    echo "with-wayland.sh: --size and --outputs exclude each other" >&2
    exit 125
  fi
  output_lines=$(check_outputs "$outputs_spec" "$compositor") || exit 125
  read -r size_w size_h _ <<<"$output_lines"
  size=${size_w}x$size_h
else
  output_lines="${size%x*} ${size#*x} 1 0 0 ${size%x*} ${size#*x}"
fi
output_count=$(wc -l <<<"$output_lines")
width=${size%x*}
height=${size#*x}

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-wayland.XXXXXX") || exit 125
chmod 0755 "$workdir"
runtime=$workdir/runtime
mkdir -m 0700 "$runtime" || exit 125
compositor_pid=
command_pid=
# The desktop's own services besides the compositor, in the order they were started.
service_pids=
portal_pids=

stop() {
  local pid reversed=
  for pid in $service_pids; do reversed="$pid $reversed"; done
  # The portal's services go before the compositor they talk to, the media services after it.
  for pid in $command_pid $portal_pids $compositor_pid $reversed $bus_pid; do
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

# as_compositor_user COMMAND...: becomes COMMAND, run as the user the compositor runs as. Called
# in a background job, it replaces that job's shell, so the job's pid is the compositor's.
as_compositor_user() {
  if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    exec "$@"
  fi
}
[ "$(id -u)" = 0 ] && [ "$compositor" = sway ] && chown 65534:65534 "$runtime"
bus_pid=

unset DISPLAY
export XDG_SESSION_TYPE=wayland
export XDG_RUNTIME_DIR=$runtime

case "$compositor" in
  sway)
    {
      n=0
      while read -r ow oh os ox oy _; do
        n=$((n + 1))
        echo "output HEADLESS-$n mode --custom ${ow}x$oh position $ox $oy scale $os bg #3a4a5a solid_color"
      done <<<"$output_lines"
    } >"$workdir/sway.conf"
    cat >>"$workdir/sway.conf" <<CONF
default_border none
default_floating_border none
focus_follows_mouse no
focus_on_window_activation focus
floating_maximum_size -1 x -1
for_window [app_id=".*"] floating enable
xwayland disable
CONF
    chmod 0644 "$workdir/sway.conf"
    # setpriv and env replace themselves with sway: the pid below is the compositor's own, which
    # stop() ends (its helpers, such as swaybg, go with its connection).
    as_compositor_user env HOME="$workdir" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
      WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS="$output_count" sway --config "$workdir/sway.conf" \
      >"$workdir/compositor.log" 2>&1 &
    compositor_pid=$!
    ready=0
    for _ in $(seq 200); do
      socket=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit 2>/dev/null)
      display=$(find "$runtime" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -print -quit 2>/dev/null)
      # Ready once every output has its mode.
      if [ -n "$socket" ] && [ -n "$display" ] &&
        [ "$(SWAYSOCK=$socket swaymsg -r -t get_outputs 2>/dev/null | tr -d " \n" |
          grep -o '"current_mode":{"width":[0-9]*,"height":[0-9]*' | sort | tr '\n' ' ')" = "$(
          while read -r ow oh _; do echo "\"current_mode\":{\"width\":$ow,\"height\":$oh"; done <<<"$output_lines" | sort | tr '\n' ' ')" ]; then
        ready=1
        break
      fi
      kill -0 "$compositor_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ "$ready" != 1 ]; then
      echo "with-wayland.sh: sway did not start" >&2
      cat "$workdir/compositor.log" >&2
      exit 125
    fi
    export SWAYSOCK=$socket
    export WAYLAND_DISPLAY=${display##*/}
    ;;
  kwin)
    kwin=$(command -v kwin_wayland) || { echo "with-wayland.sh: kwin_wayland is not installed (kwin-wayland)" >&2; exit 125; }
    cp "$kwin" "$workdir/kwin_wayland" || exit 125
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
      >"$workdir/bus.log" 2>&1 &
    bus_pid=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
    for _ in $(seq 100); do [ -S "$runtime/bus" ] && break; sleep 0.05; done
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 HOME="$workdir" QT_QPA_PLATFORM=offscreen \
      "$workdir/kwin_wayland" --virtual --width "$width" --height "$height" \
      --output-count "$output_count" --scale "$(awk '{ print $3; exit }' <<<"$output_lines")" --socket wayland-kwin \
      --no-lockscreen --no-global-shortcuts >"$workdir/compositor.log" 2>&1 &
    compositor_pid=$!
    ready=0
    for _ in $(seq 300); do
      if [ -S "$runtime/wayland-kwin" ] &&
        dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.freedesktop.DBus.Peer.Ping \
          >/dev/null 2>&1; then
        ready=1
        break
      fi
      kill -0 "$compositor_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ "$ready" != 1 ]; then
      echo "with-wayland.sh: kwin_wayland did not start" >&2
      cat "$workdir/compositor.log" >&2
      exit 125
    fi
    export WAYLAND_DISPLAY=wayland-kwin
    unset SWAYSOCK
    ;;
  gnome)
    for tool in mutter pipewire wireplumber dbus-daemon; do
      command -v "$tool" >/dev/null || { echo "with-wayland.sh: $tool is not installed" >&2; exit 125; }
    done
    for service in xdg-desktop-portal xdg-desktop-portal-gnome; do
      [ -x "/usr/libexec/$service" ] || { echo "with-wayland.sh: $service is not installed" >&2; exit 125; }
    done
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
      >"$workdir/bus.log" 2>&1 &
    bus_pid=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
    export XDG_CURRENT_DESKTOP=GNOME
    for _ in $(seq 100); do [ -S "$runtime/bus" ] && break; sleep 0.05; done
    # bus_has NAME: NAME has an owner on the private bus.
    bus_has() {
      grep -q 'boolean true' < <(dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null)
    }
    # wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; 125 when it never does.
    wait_until() {
      local seconds=$1 what=$2
      shift 2
      for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
      done
      echo "with-wayland.sh: $what did not start" >&2
      tail -n 20 "$workdir"/*.log >&2
      exit 125
    }
    HOME="$workdir" pipewire >"$workdir/pipewire.log" 2>&1 &
    service_pids="$!"
    wait_until 10 pipewire test -S "$runtime/pipewire-0"
    HOME="$workdir" wireplumber >"$workdir/wireplumber.log" 2>&1 &
    service_pids="$service_pids $!"
    monitors=()
    while read -r ow oh _; do monitors+=(--virtual-monitor "${ow}x$oh"); done <<<"$output_lines"
    HOME="$workdir" mutter --headless --wayland --no-x11 --wayland-display=wayland-gnome \
      "${monitors[@]}" >"$workdir/compositor.log" 2>&1 &
    compositor_pid=$!
    mutter_ready() {
      [ -S "$runtime/wayland-gnome" ] && bus_has org.gnome.Mutter.RemoteDesktop &&
        bus_has org.gnome.Mutter.ScreenCast
    }
    wait_until 30 mutter mutter_ready
    export WAYLAND_DISPLAY=wayland-gnome
    # The portal's GNOME backend draws its consent dialog as a window of this compositor.
    HOME="$workdir" GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gnome --replace \
      >"$workdir/portal-gnome.log" 2>&1 &
    portal_pids="$!"
    wait_until 20 xdg-desktop-portal-gnome bus_has org.freedesktop.impl.portal.desktop.gnome
    HOME="$workdir" /usr/libexec/xdg-desktop-portal --replace >"$workdir/portal.log" 2>&1 &
    portal_pids="$! $portal_pids"
    wait_until 20 xdg-desktop-portal bus_has org.freedesktop.portal.Desktop
    unset SWAYSOCK
    ;;
esac

export MORVANE_WAYLAND_OUTPUTS=${outputs_spec:-${width}x$height@1+0+0}

# The command runs in the background so that a signal to this script is acted on at once (bash
# would hold a trap back until a foreground command ends). It keeps this script's input.
if [ -r /dev/stdin ]; then
  "$@" </dev/stdin &
else
  "$@" &
fi
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
# The desktop's own logs go with its folder: when the command failed, their ends are kept in its
# output, since a failure under load on another machine can often be told only from them.
if [ "$status" != 0 ]; then
  for service_log in "$workdir"/*.log; do
    [ -s "$service_log" ] || continue
    echo "-- with-wayland.sh: the last lines of $(basename "$service_log")" >&2
    tail -n 15 "$service_log" >&2
  done
fi
exit "$status"
