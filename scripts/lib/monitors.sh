# shellcheck shell=bash
# Several monitors on one virtual X display: Xvfb shows one large screen, which RandR splits into
# monitors (xrandr --setmonitor). Sourced by scripts/with-xvfb.sh and scripts/wine-env.sh.
#
# A layout is written WIDTHxHEIGHT+X+Y for each monitor, comma-separated, with * after the primary
# one (without *, the first is primary): 1920x1080+1280+0*,1280x1024+0+0 puts a 1280 x 1024
# monitor left of a 1920 x 1080 primary. Positions are in the screen's pixels, so the top-left
# monitor starts at 0 (desktops that count from the primary, as Windows does, see the left one at
# negative coordinates). Monitors may not overlap.

# morvane_parse_monitors LAYOUT: checks LAYOUT; on success sets morvane_monitor_list (one
# "WIDTH HEIGHT X Y PRIMARY" line each, the primary first) and morvane_monitor_screen
# (WIDTHxHEIGHT of the screen that holds them all) and returns 0; otherwise prints why to stderr
# and returns 1.
morvane_parse_monitors() {
  local layout=$1 item w h x y star primary_seen=0 count=0 lines=() max_w=0 max_h=0
  local -a items
  if [ -z "$layout" ]; then
    echo "the monitor layout is empty (for instance 1920x1080+1280+0*,1280x1024+0+0)" >&2
    return 1
  fi
  IFS=, read -r -a items <<<"$layout"
  if [[ $layout == *, ]] || [[ $layout == ,* ]] || [[ $layout == *,,* ]]; then
    echo "the monitor layout '$layout' has an empty entry" >&2
    return 1
  fi
  for item in "${items[@]}"; do
    if ! [[ $item =~ ^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})\+([0-9]{1,5})\+([0-9]{1,5})(\*?)$ ]]; then
      echo "the monitor '$item' is not WIDTHxHEIGHT+X+Y with an optional * (for instance 1920x1080+1280+0*)" >&2
      return 1
    fi
    w=$((10#${BASH_REMATCH[1]})) h=$((10#${BASH_REMATCH[2]}))
    x=$((10#${BASH_REMATCH[3]})) y=$((10#${BASH_REMATCH[4]})) star=${BASH_REMATCH[5]}
    if [ "$w" -lt 320 ] || [ "$h" -lt 200 ]; then
      echo "the monitor '$item' is smaller than 320x200" >&2
      return 1
    fi
    if [ -n "$star" ]; then
      if [ "$primary_seen" = 1 ]; then
        echo "the monitor layout '$layout' names more than one primary monitor (*)" >&2
        return 1
      fi
      primary_seen=1
    fi
    local line other ow oh ox oy
    for other in "${lines[@]}"; do
      read -r ow oh ox oy _ <<<"$other"
      if [ "$x" -lt $((ox + ow)) ] && [ "$ox" -lt $((x + w)) ] && [ "$y" -lt $((oy + oh)) ] &&
        [ "$oy" -lt $((y + h)) ]; then
        echo "the monitors '$item' and '${ow}x${oh}+${ox}+${oy}' overlap" >&2
        return 1
      fi
    done
    line="$w $h $x $y $([ -n "$star" ] && echo 1 || echo 0)"
    lines+=("$line")
    [ $((x + w)) -gt "$max_w" ] && max_w=$((x + w))
    [ $((y + h)) -gt "$max_h" ] && max_h=$((y + h))
    count=$((count + 1))
  done
  if [ "$count" -gt 8 ]; then
    echo "the monitor layout '$layout' has more than 8 monitors" >&2
    return 1
  fi
  if [ "$max_w" -gt 16384 ] || [ "$max_h" -gt 16384 ]; then
    echo "the monitor layout '$layout' needs a screen of ${max_w}x${max_h}, more than 16384 on a side" >&2
    return 1
  fi
  local min_x=99999 min_y=99999
  for line in "${lines[@]}"; do
    read -r w h x y _ <<<"$line"
    [ "$x" -lt "$min_x" ] && min_x=$x
    [ "$y" -lt "$min_y" ] && min_y=$y
  done
  if [ "$min_x" != 0 ] || [ "$min_y" != 0 ]; then
    echo "the monitor layout '$layout' leaves the screen's left or top edge empty: one monitor must start at x 0 and one at y 0" >&2
    return 1
  fi
  [ "$primary_seen" = 0 ] && lines[0]="${lines[0]% 0} 1"
  morvane_monitor_list=""
  for line in "${lines[@]}"; do
    [[ $line == *" 1" ]] && morvane_monitor_list+="$line"$'\n'
  done
  for line in "${lines[@]}"; do
    [[ $line == *" 1" ]] || morvane_monitor_list+="$line"$'\n'
  done
  morvane_monitor_screen="${max_w}x${max_h}"
  return 0
}

# morvane_apply_monitors: splits the screen of $DISPLAY into the monitors that
# morvane_parse_monitors read (names M1, M2, ... in its order, the primary first) and waits until
# RandR lists them all; 1 (with the reason on stderr) when it does not.
morvane_apply_monitors() {
  local w h x y primary n=0 name output
  while read -r w h x y primary; do
    [ -z "$w" ] && continue
    n=$((n + 1))
    name=M$n output=none
    if [ "$primary" = 1 ]; then name="*M$n" output=screen; fi
    # Physical sizes as a 96 dots-per-inch monitor has them.
    if ! xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output" \
      >/dev/null 2>&1; then
      echo "xrandr could not make the monitor ${w}x${h}+${x}+${y}" >&2
      return 1
    fi
  done <<<"$morvane_monitor_list"
  for _ in $(seq 100); do
    if [ "$(xrandr --listmonitors 2>/dev/null | head -n1 | tr -dc '0-9')" = "$n" ]; then
      return 0
    fi
    sleep 0.05
  done
  echo "RandR does not list the $n monitors:" >&2
  xrandr --listmonitors >&2 2>&1 || true
  return 1
}
