#!/usr/bin/env bash
# The Linux desktop run: the practice page in Chromium and Morvane beside it, on the X display in
# $DISPLAY (a virtual one from scripts/test-linux-desktop.sh, or the user's own from
# scripts/run.sh). It zooms the page with Ctrl+= first, starts Morvane with a status trace,
# waits until Morvane has found the browser, reset the zoom, sized the page area to 848 x 600 and
# located the game, presses AutoPlay with an injected click, and lets it play N whole games.
# Every check that fails is named on stderr; the exit status is the number of failed checks
# (0: all passed). Everything started here is stopped before the script ends, whatever happens.
#
#   play_beside_chromium.sh --build DIR --page FILE --out DIR [--games N] [--seed S]
#                           [--overlay-every K] [--no-zoom] [--copy-screenshot FILE]
#                           [--timeout SECONDS] [--morvane PROGRAM] [--engine classic|strong]
#                           [--window WxH+X+Y] [--faults] [--browser chromium|firefox]
#                           [--scale 1|1.25|1.5|1.75|2] [--scale-by flag|resources]
#                           [--monitor N] [--move-to-monitor M]
#                           [--wayland-monitor N] [--wayland-move-to N]
#                           [--during PROGRAM]
#
# --overlay-every K: the page shows its site overlay before every K-th next game (default 0).
# --engine strong: Morvane plays with its strong engine (launch option --strong).
# --browser firefox: the page in Firefox (firefox-esr) instead of Chromium; it is not resized.
# --scale S: the display scale the browser draws at; on a scaled display the page starts at zoom
#   100 %, which is not pixel for pixel, and is not zoomed with Ctrl+= first. At 1.75, which no
#   zoom level cancels, the run checks instead that Morvane shows its advice within a few seconds
#   and clicks nothing. --scale-by says how the scale is set: Chromium's
#   --force-device-scale-factor (flag, the default for Chromium) or Xft.dpi in the root window's
#   resources, which both browsers follow (resources, the default for Firefox).
# --window WxH+X+Y: the browser window's size and place at the start (default 1100x820+0+0).
# --monitor N: on a display of several monitors (scripts/with-xvfb.sh --monitors), the browser
#   starts on the N-th monitor RandR lists (from 1; the place of --window counts from its
#   top-left corner). Morvane's window must open on that monitor, clear of the game.
# --move-to-monitor M: a few seconds into auto-play the browser is moved to monitor M; Morvane must
#   play on without losing the game and take its own window along to that monitor, clear of the
#   game. With --faults on two monitors the browser is also moved to the other monitor and back.
# --faults: while auto-play runs, the desktop changes in this order, a few seconds of play apart:
#   the browser window is moved, covered by another window for 10 s, minimised for 2 s and
#   restored, shows a second tab for 10 s, is closed and started again (with a fresh profile, its
#   page counting from zero), is resized, and the user's hand moves the mouse for 3 s. After each
#   change Morvane must play on; while the game is out of sight it must say that it waits. The
#   counts must still be equal at the end (the page's count before the restart added in).
#
# --wayland-monitor N (Wayland, sway and KWin): the browser is put on monitor N (1 the primary, the
#   rest in the order the desktop tool's "monitors" lists them) before Morvane starts; on GNOME,
#   which places windows itself, the browser starts with the pointer on monitor N. At the end
#   Morvane's window must be on the browser's monitor, clear of the game.
# --wayland-move-to N (sway and KWin): a few seconds into auto-play the browser is moved to monitor
#   N (whatever its scale); Morvane must follow it and play on (waiting for the game meanwhile is
#   allowed, losing it is not).
# --during PROGRAM: instead of ending after N games, Morvane plays on until PROGRAM ends (it runs,
#   in a process group of its own, from the click on AutoPlay; --games is then the fewest games
#   to count). PROGRAM finds the run's facts in its environment: MORVANE_PID, MORVANE_TRACE (the
#   status trace), MORVANE_WINDOW, BROWSER_WINDOW, PAGE_AREA ("X Y W H" of the page area on the
#   screen), AUTOPLAY_BUTTON ("X Y"), DESKTOP_TOOL and OUT_DIR. A PROGRAM that fails counts as a
#   failed check; one still running at --timeout is stopped and counts as one. Morvane is then
#   closed through its window (it writes its closing count) and the counts are compared as usual.
#   X11 only.
#
# On a Wayland desktop (WAYLAND_DISPLAY set and DISPLAY not, as scripts/with-wayland.sh leaves
# it) Chromium runs natively on Wayland (--ozone-platform=wayland) and the desktop tool works
# through the compositor; there the run takes Chromium at scale 1, without --faults. On GNOME
# (XDG_CURRENT_DESKTOP=GNOME), which lists no windows, the run works the desktop through mutter's
# own API instead (tests/wayland/morvane-mutter-operator, the user's hands: pictures, clicks, keys,
# and the answer to the desktop portal's consent dialog that Morvane's start opens), reads the
# page's title through Chromium's DevTools, and starts Chromium at the size whose page area is the
# game's (Morvane cannot resize windows there).
#
# DIR must hold gui/qt/morvane, tests/e2e_linux/morvane-e2e-desktop and
# tools/practice-render/practice-render. --morvane runs another Morvane program instead of the
# build's (an installed one, say); it runs with this script's environment (HOME, XDG_*).
# Screenshots, the trace and the logs go to --out.
set -uo pipefail

build='' page='' out='' games=3 seed=1 overlay=0 zoom=1 copy='' timeout=480 morvane= engine=classic
browser_kind=chromium scale=1 scale_by=''
window=1100x820+0+0 faults=0 during=
start_monitor='' move_monitor=''
wayland_monitor='' wayland_move_to=''
# need_value OPTION ARGS...: fails with a clear message when the option has no value.
need_value() {
  if [ $# -lt 2 ] || [ -z "$2" ] || [ "${2#--}" != "$2" ]; then
    echo "play_beside_chromium.sh: $1 needs a value" >&2
    exit 64
  fi
}
# need_number OPTION VALUE [LOWEST]
need_number() {
  case "$2" in
    ''|*[!0-9]*) echo "play_beside_chromium.sh: $1 needs a whole number, not '$2'" >&2; exit 64 ;;
  esac
  if [ "${#2}" -gt 9 ] || [ "$2" -lt "${3:-0}" ]; then
    echo "play_beside_chromium.sh: $1 needs a whole number from ${3:-0} to 999999999, not '$2'" >&2
    exit 64
  fi
}
while [ $# -gt 0 ]; do
  case "$1" in
    --build|--page|--out|--games|--seed|--overlay-every|--copy-screenshot|--timeout|--morvane|--engine|--window|\
    --browser|--scale|--scale-by|--monitor|--move-to-monitor|--wayland-monitor|--wayland-move-to|\
    --during)
      need_value "$@" ;;&
    --build) build=$2; shift 2 ;;
    --page) page=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --games) games=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --overlay-every) overlay=$2; shift 2 ;;
    --no-zoom) zoom=0; shift ;;
    --copy-screenshot) copy=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --engine) engine=$2; shift 2 ;;
    --morvane) morvane=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --faults) faults=1; shift ;;
    --browser) browser_kind=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --scale-by) scale_by=$2; shift 2 ;;
    --monitor) start_monitor=$2; shift 2 ;;
    --move-to-monitor) move_monitor=$2; shift 2 ;;
    --wayland-monitor) wayland_monitor=$2; shift 2 ;;
    --wayland-move-to) wayland_move_to=$2; shift 2 ;;
    --during) during=$2; shift 2 ;;
    *) echo "play_beside_chromium.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
need_number --games "$games" 1
need_number --seed "$seed"
need_number --overlay-every "$overlay"
need_number --timeout "$timeout" 1
[ -z "$start_monitor" ] || need_number --monitor "$start_monitor" 1
[ -z "$move_monitor" ] || need_number --move-to-monitor "$move_monitor" 1
[ -z "$wayland_monitor" ] || need_number --wayland-monitor "$wayland_monitor" 1
[ -z "$wayland_move_to" ] || need_number --wayland-move-to "$wayland_move_to" 1
for option in build page out; do
  if [ -z "${!option}" ]; then
    echo "play_beside_chromium.sh: --$option is needed" >&2
    exit 64
  fi
done
on_wayland=0
if [ -z "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ]; then
  on_wayland=1
elif [ -z "${DISPLAY:-}" ]; then
  echo "play_beside_chromium.sh: no X display (DISPLAY is not set) and no Wayland display" >&2
  exit 64
fi
case "$engine" in classic) engine_option=() ;; strong) engine_option=(--strong) ;;
  *) echo "play_beside_chromium.sh: --engine takes classic or strong, not '$engine'" >&2; exit 64 ;; esac
if ! [[ "$window" =~ ^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$ ]]; then
  echo "play_beside_chromium.sh: --window needs WxH+X+Y, not $window" >&2
  exit 64
fi
window_size="${BASH_REMATCH[1]},${BASH_REMATCH[2]}"
window_position="${BASH_REMATCH[3]},${BASH_REMATCH[4]}"
case "$browser_kind" in
  chromium) scale_by=${scale_by:-flag} ;;
  firefox) scale_by=${scale_by:-resources} ;;
  *) echo "play_beside_chromium.sh: --browser is chromium or firefox" >&2; exit 64 ;;
esac
# The scale in percent, and the Xft.dpi that sets it.
case "$scale" in
  1) percent=100 ;; 1.25) percent=125 ;; 1.5) percent=150 ;; 1.75) percent=175 ;; 2) percent=200 ;;
  *) echo "play_beside_chromium.sh: --scale is 1, 1.25, 1.5, 1.75 or 2" >&2; exit 64 ;;
esac
case "$scale_by" in
  flag) [ "$browser_kind" = chromium ] || { echo "play_beside_chromium.sh: only Chromium takes a scale flag" >&2; exit 64; } ;;
  resources) ;;
  *) echo "play_beside_chromium.sh: --scale-by is flag or resources" >&2; exit 64 ;;
esac
if [ "$browser_kind" = firefox ] && [ "$faults" = 1 ]; then
  echo "play_beside_chromium.sh: --faults runs with Chromium only" >&2
  exit 64
fi
if [ -n "$during" ] && { [ "$on_wayland" = 1 ] || [ "$faults" = 1 ]; }; then
  echo "play_beside_chromium.sh: --during runs on X11, without --faults" >&2
  exit 64
fi
if [ "$on_wayland" = 1 ] && { [ "$browser_kind" != chromium ] || [ "$percent" != 100 ] || [ "$faults" = 1 ]; }; then
  echo "play_beside_chromium.sh: on Wayland the run takes Chromium at scale 1, without --faults" >&2
  exit 64
fi
if [ "$on_wayland" = 0 ] && [ -n "$wayland_monitor$wayland_move_to" ]; then
  echo "play_beside_chromium.sh: --wayland-monitor and --wayland-move-to need a Wayland desktop" >&2
  exit 64
fi
dpi=$((96 * percent / 100))
# Chromium has a zoom level that cancels every scale here but 1.75 (80, 67 and 50 %).
cancellable=1
[ "$percent" = 175 ] && cancellable=0
# Chromium takes its window size in device-independent pixels: the default window is 1100 x 820
# device pixels at any scale (as wide as a tabbed Chromium at scale 2 allows).
if [ "$window" = 1100x820+0+0 ] && [ "$percent" != 100 ]; then
  window_size=$(awk -v s="$scale" 'BEGIN { printf "%d,%d", 1100 / s, 820 / s }')
fi

# ---- Monitors (X11 with RandR monitors): where the browser starts, where it is moved, and where
# Morvane's own window must be.
# monitor_count: how many monitors RandR lists.
monitor_count() { xrandr --listmonitors 2>/dev/null | head -n1 | tr -dc '0-9'; }
# monitor_rect N: "X Y W H" of the N-th monitor RandR lists (from 1).
monitor_rect() {
  xrandr --listmonitors 2>/dev/null | sed -n "$(($1 + 1))p" |
    sed -E -n 's#.* ([0-9]+)/[0-9]+x([0-9]+)/[0-9]+\+([0-9]+)\+([0-9]+).*#\3 \4 \1 \2#p'
}
# monitor_at X Y: the number of the monitor that holds the point; nothing when none does.
monitor_at() {
  local n mx my mw mh count
  count=$(monitor_count)
  for n in $(seq "${count:-0}"); do
    read -r mx my mw mh <<<"$(monitor_rect "$n")"
    if [ "$1" -ge "$mx" ] && [ "$1" -lt $((mx + mw)) ] && [ "$2" -ge "$my" ] && [ "$2" -lt $((my + mh)) ]; then
      echo "$n"
      return 0
    fi
  done
}
# morvane_beside_game WHEN: Morvane's window lies on the browser's monitor, clear of the page's game
# (848 x 600 at the page's corner, from a fresh screenshot); a failure names WHEN.
morvane_beside_game() {
  local _d dx dy dw dh _b bx by bw bh px py where browser_monitor own_monitor
  read -r _d dx dy dw dh < <(desk find-window --title "Morvane 3.6") || { fail "$1: Morvane's window is gone"; return; }
  read -r _b bx by bw bh < <(desk find-window --title "Morvane Practice") || { fail "$1: the browser is gone"; return; }
  browser_monitor=$(monitor_at $((bx + bw / 2)) $((by + bh / 2)))
  own_monitor=$(monitor_at $((dx + dw / 2)) $((dy + dh / 2)))
  if [ "$own_monitor" != "$browser_monitor" ]; then
    fail "$1: Morvane's window at $dx,$dy is on monitor ${own_monitor:-none}, the browser on monitor ${browser_monitor:-none}"
    return
  fi
  # The game's place: found in a screenshot while the page shows its first game, later at the same
  # offset from the browser window's corner (the window keeps its size while auto-play runs).
  shot linux-desktop-monitor
  if where=$(page_in linux-desktop-monitor); then
    read -r px py _ _ <<<"$where"
    game_offset="$((px - bx)) $((py - by))"
  elif [ -n "${game_offset:-}" ]; then
    px=$((bx + ${game_offset% *})) py=$((by + ${game_offset#* }))
  else
    fail "$1: the game does not show whole ($out/linux-desktop-monitor.png)"
    return
  fi
  if [ "$dx" -lt $((px + 848)) ] && [ "$px" -lt $((dx + dw)) ] && [ "$dy" -lt $((py + 600)) ] &&
    [ "$py" -lt $((dy + dh)) ]; then
    fail "$1: Morvane's window at $dx,$dy (${dw}x$dh) lies over the game at $px,$py"
    return
  fi
  log "$1: Morvane's window at $dx,$dy on monitor $own_monitor with the browser, clear of the game"
}
# move_to_monitor M: the browser to 40,40 from monitor M's corner; Morvane must play on without
# losing the game and bring its window along within 10 s.
move_to_monitor() {
  local mx my mark
  read -r mx my _ _ <<<"$(monitor_rect "$1")"
  log "the browser moved to monitor $1 ($((mx + 40)),$((my + 40)))"
  mark=$(wc -l <"$out/trace.txt")
  "$tool" move "$browser" $((mx + 40)) $((my + 40))
  sleep 6
  if grep -q -E "status 0 (Waiting for the game\.\.\.|Game Not Found|Monitoring game\.\.\.)$" < <(sed -n "$((mark + 1)),\$p" "$out/trace.txt"); then
    fail "moved to monitor $1: Morvane lost the game or stopped"
  else
    log "moved to monitor $1: Morvane played on"
  fi
  wait_for 10 own_window_on_monitor "$1" || true
  morvane_beside_game "moved to monitor $1"
}
own_window_on_monitor() {
  local _d dx dy dw dh
  read -r _d dx dy dw dh < <(desk find-window --title "Morvane 3.6") || return 1
  [ "$(monitor_at $((dx + dw / 2)) $((dy + dh / 2)))" = "$1" ]
}
if [ -n "$start_monitor" ] || [ -n "$move_monitor" ]; then
  if [ "$on_wayland" = 1 ]; then
    echo "play_beside_chromium.sh: --monitor and --move-to-monitor need an X display" >&2
    exit 64
  fi
  for m in $start_monitor $move_monitor; do
    if [ "$m" -gt "$(monitor_count)" ]; then
      echo "play_beside_chromium.sh: the display has $(monitor_count) monitors, not $m" >&2
      exit 64
    fi
  done
  if [ -n "$start_monitor" ]; then
    read -r mx my _ _ <<<"$(monitor_rect "$start_monitor")"
    window_position="$((mx + ${window_position%,*})),$((my + ${window_position#*,}))"
  fi
fi
# ---- (end of the monitors)

tool=$build/tests/e2e_linux/morvane-e2e-desktop
operator=$build/tests/wayland/morvane-mutter-operator
on_gnome=0
if [ "$on_wayland" = 1 ] && [ "${XDG_CURRENT_DESKTOP:-}" = GNOME ]; then
  on_gnome=1
  # Chromium's window whose page area is 848 x 600 under mutter: it draws its own frame (10 pixels
  # a side, measured) and its tab strip and toolbar (110 rows with the frame).
  [ "$window" = 1100x820+0+0 ] && window_size=$((848 + 20)),$((600 + 110))
  if [ ! -x "$operator" ]; then
    echo "FAIL: $operator is missing (build it first)" >&2
    exit 1
  fi
fi
morvane=${morvane:-$build/gui/qt/morvane}
render=$build/tools/practice-render/practice-render
for program in "$tool" "$morvane" "$render"; do
  if [ ! -x "$program" ]; then
    echo "FAIL: $program is missing (build it first)" >&2
    exit 1
  fi
done
if [ ! -f "$page" ]; then
  echo "FAIL: the practice page $page is missing (scripts/build-web.sh)" >&2
  exit 1
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/trace.txt "$out"/linux-desktop-*.png "$out"/consent-failed.png "$out"/*.bmp
profile=$(mktemp -d "${TMPDIR:-/tmp}/morvane-chromium.XXXXXX")
profile2=$(mktemp -d "${TMPDIR:-/tmp}/morvane-chromium.XXXXXX")
chromium_pid=
morvane_pid=
during_pid=
failures=0

log() { echo "[$(date +%H:%M:%S)] $*"; }
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

stop_process() {  # stop_process PID [group]: TERM, up to 5 s, then KILL
  local pid=$1 target=$1
  [ -n "$pid" ] || return 0
  [ "${2:-}" = group ] && target=-$pid
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  kill -TERM -- "$target" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "$target" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}
cleanup() {
  stop_process "$during_pid" group
  stop_process "${consent_pid:-}"
  stop_process "$morvane_pid"
  stop_process "$chromium_pid" group
  rm -rf "$profile" "$profile2"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# desk COMMAND ARGS...: the desktop tool's command; on GNOME the same through mutter's API, the
# browser known as "page" (its title read through DevTools, activated by a click on the page's
# margin left of the game, once the page has been seen).
page_spot=
desk() {
  if [ "$on_gnome" = 0 ]; then
    "$tool" "$@"
    return
  fi
  case "$1" in
    capture) "$operator" shot "$2" "$3" >/dev/null ;;
    key) "$operator" key "$2" ;;
    click) "$operator" click "$2" "$3" ;;
    find-window)
      case "$3" in
        "Morvane Practice") page_title | grep -q "Morvane Practice" && echo "page 0 0 848 600" ;;
        Morvane*) [ -s "$out/trace.txt" ] && kill -0 "$morvane_pid" 2>/dev/null && echo "morvane 0 0 0 0" ;;
        *) return 1 ;;
      esac ;;
    activate) [ -z "$page_spot" ] || "$operator" click $page_spot ;;
    title) page_title ;;
    *) echo "play_beside_chromium.sh: $1 is not available on GNOME" >&2; return 1 ;;
  esac
}
page_title() {  # the page's title, through Chromium's DevTools (its port in the profile)
  local port
  port=$(head -n1 "$profile/DevToolsActivePort" 2>/dev/null) && [ -n "$port" ] || return 1
  curl -s --max-time 5 "http://127.0.0.1:$port/json/list" |
    python3 -c 'import json, sys; print(next(t["title"] for t in json.load(sys.stdin) if t.get("type") == "page"))'
}
shot() {  # shot NAME: saves the desktop as NAME.png (and NAME.bmp for the page search)
  desk capture "$out/$1.png" "$out/$1.bmp"
}
# Prints "X Y AREA_W AREA_H" of the unzoomed page in screenshot NAME; fails when it is not there.
page_in() { "$tool" locate-page "$out/$1.bmp" "$out/expected-page.bmp"; }
wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local until=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $until ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}
trace_has() { grep -q -- "$1" "$out/trace.txt" 2>/dev/null; }
# The main dialog shows these states only while it has located the game in the browser window;
# the last state line tells (a zoomed page may be taken for the game once before its zoom reset).
located() {
  grep "status 0 " "$out/trace.txt" 2>/dev/null | tail -n1 |
    grep -q -E "status 0 (Monitoring game\.\.\.|Thinking\.\.\.)$"
}

# ---- Wayland monitors (sway and KWin through the desktop tool; GNOME from the layout that
# scripts/with-wayland.sh made, in MORVANE_WAYLAND_OUTPUTS, its outputs side by side at scale 1).
# wayland_monitors: one line a monitor, "LEFT TOP RIGHT BOTTOM WL WT WR WB PERCENT" in screen pixels.
wayland_monitors() {
  if [ "$on_gnome" = 0 ]; then
    "$tool" monitors
    return
  fi
  tr , '\n' <<<"${MORVANE_WAYLAND_OUTPUTS:-}" | awk -F'[x@+]' 'NF >= 5 {
    print $4, $5, $4 + $1, $5 + $2, $4, $5, $4 + $1, $5 + $2, 100 }'
}
# wayland_monitor_of X Y W H: the number of the monitor that shows most of that rectangle.
wayland_monitor_of() {
  wayland_monitors | awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" '
    { l = $1 > x ? $1 : x; r = $3 < x + w ? $3 : x + w; t = $2 > y ? $2 : y; b = $4 < y + h ? $4 : y + h
      a = (r > l && b > t) ? (r - l) * (b - t) : 0
      if (a > best) { best = a; n = NR } }
    END { if (n) print n; else exit 1 }'
}
# wayland_put_browser N: the browser's frame 40 pixels in from the corner of monitor N's work area
# (sway and KWin); on GNOME, which places a new window on the monitor with the pointer, the pointer
# goes there (a click on the empty desktop) before the browser starts.
wayland_put_browser() {
  local line wl wt wr wb
  line=$(wayland_monitors | sed -n "${1}p")
  if [ -z "$line" ]; then
    fail "there is no monitor $1 ($(wayland_monitors | wc -l) monitors)"
    return 1
  fi
  read -r _ _ _ _ wl wt wr wb _ <<<"$line"
  if [ "$on_gnome" = 1 ]; then
    "$operator" click $(((wl + wr) / 2)) $(((wt + wb) / 2))
    return
  fi
  "$tool" move "$browser" $((wl + 40)) $((wt + 40)) ||
    fail "the browser could not be moved to monitor $1 (work area $wl,$wt to $wr,$wb)"
}
# wayland_check_morvane_window: Morvane's window is on the browser's monitor and does not cover the
# game (it lies clear of the browser's page area).
wayland_check_morvane_window() {
  local b m bm mm page
  if [ "$on_gnome" = 1 ]; then
    log "(on GNOME no window is listed: Morvane's window is not checked)"
    return
  fi
  read -r _ bx by bw bh < <("$tool" find-window --title "Morvane Practice") || {
    fail "the browser's window is gone"
    return
  }
  read -r _ mx my mw mh < <("$tool" find-window --title "Morvane 3.6") || {
    fail "Morvane's window is gone"
    return
  }
  bm=$(wayland_monitor_of "$bx" "$by" "$bw" "$bh")
  mm=$(wayland_monitor_of "$mx" "$my" "$mw" "$mh")
  log "browser at $bx,$by ${bw}x$bh on monitor $bm; Morvane's window at $mx,$my ${mw}x$mh on monitor $mm"
  [ -n "$bm" ] && [ "$bm" = "$mm" ] ||
    fail "Morvane's window is on monitor ${mm:-none}, the browser on monitor ${bm:-none}"
  # The page area: the browser's page child, as the backend reports it.
  page=$("$tool" windows | awk -v id="$((1 << 32 | browser))" '$1 == id { print $3 }')
  if [ -z "$page" ]; then
    fail "the browser's page area is not listed"
    return
  fi
  IFS=, read -r pl pt pr pb <<<"$page"
  if [ "$mx" -lt "$pr" ] && [ "$pl" -lt $((mx + mw)) ] && [ "$my" -lt "$pb" ] && [ "$pt" -lt $((my + mh)) ]; then
    fail "Morvane's window ($mx,$my ${mw}x$mh) covers part of the browser's page area ($pl,$pt to $pr,$pb)"
  fi
}
wayland_moved=0

# What the page shows before any move: the first game of the seed.
"$render" --seed "$seed" --out "$out/expected-page.bmp" >/dev/null || {
  echo "FAIL: practice-render could not draw the expected page" >&2
  exit 1
}

# ---- The browser with the practice page, its page area deliberately not 848 x 600.
url="file://$(cd "$(dirname "$page")" && pwd)/$(basename "$page")?seed=$seed&overlayEvery=$overlay"
# Both browsers follow Xft.dpi in the root window's resources; without it they draw at scale 1.
if [ "$on_wayland" = 1 ]; then
  :  # no X resources on a Wayland desktop
elif [ "$scale_by" = resources ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
else
  xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
fi
log "starting $browser_kind at scale $scale ($scale_by): $url"
start_chromium() {  # start_chromium PROFILE POSITION SIZE (Firefox when --browser firefox)
  if [ "$browser_kind" = firefox ]; then
    start_firefox "$1" "$3"
    return
  fi
  local scale_flag=()
  [ "$scale_by" = flag ] && scale_flag=(--force-device-scale-factor="$scale")
  [ "$on_wayland" = 1 ] && scale_flag+=(--ozone-platform=wayland)
  [ "$on_gnome" = 1 ] && scale_flag+=(--remote-debugging-port=0)
  setsid chromium --no-sandbox --test-type "${scale_flag[@]}" --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --disable-gpu \
    --password-store=basic --user-data-dir="$1" --window-position="$2" --window-size="$3" \
    "$url" >>"$out/chromium.log" 2>&1 &
  chromium_pid=$!
}
start_firefox() {  # start_firefox PROFILE SIZE: a fresh profile without first-run pages
  cat >"$1/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.enabled", false);
user_pref("browser.zoom.siteSpecific", false);
user_pref("layout.css.devPixelsPerPx", "-1.0");
PREFS
  setsid firefox-esr --no-remote --new-instance --profile "$1" --width "${2%,*}" \
    --height "${2#*,}" "$url" >>"$out/chromium.log" 2>&1 &
  chromium_pid=$!
}
: >"$out/chromium.log"
[ "$on_gnome" = 1 ] && [ -n "$wayland_monitor" ] && wayland_put_browser "$wayland_monitor"
start_chromium "$profile" "$window_position" "$window_size"

if ! wait_for 40 desk find-window --title "Morvane Practice"; then
  fail "$browser_kind did not show the practice page (no window titled \"Morvane Practice\"; see $out/chromium.log)"
  exit "$failures"
fi
read -r browser bx by bw bh < <(desk find-window --title "Morvane Practice")
log "$browser_kind window $browser at $bx,$by size ${bw}x$bh"
if [ "$on_gnome" = 0 ] && [ -n "$wayland_monitor" ]; then
  wayland_put_browser "$wayland_monitor"
  sleep 1
  read -r browser bx by bw bh < <(desk find-window --title "Morvane Practice")
  log "$browser_kind window moved to monitor $wayland_monitor: at $bx,$by size ${bw}x$bh"
fi
desk activate "$browser"
sleep 2  # the first frame of the page

shot linux-desktop-0-page
if [ "$percent" != 100 ]; then
  if page_in linux-desktop-0-page >/dev/null; then
    fail "at scale $scale and zoom 100 % the page shows pixel for pixel: the display scale is not in effect"
  else
    log "at scale $scale and zoom 100 % the page is not pixel for pixel"
  fi
elif where=$(page_in linux-desktop-0-page); then
  log "page shown pixel for pixel at ${where% * *}, page area ${where#* * }"
  read -r px py _ _ <<<"$where"
  page_spot="$((px + 20)) $((py + 300))"
elif [ "$window" = 1100x820+0+0 ]; then
  fail "the page is not shown pixel for pixel (the first game of seed $seed is not in $out/linux-desktop-0-page.png)"
else
  log "the whole page does not show in a window of $window (Morvane must size it)"
fi

if [ "$zoom" = 1 ] && [ "$percent" = 100 ]; then
  desk key ctrl+equal
  sleep 3  # the zoom bubble closes after about 2 s
  shot linux-desktop-1-zoomed
  if page_in linux-desktop-1-zoomed >/dev/null; then
    fail "Ctrl+= did not zoom the page (it still shows at 100%)"
  else
    log "page zoomed with Ctrl+="
  fi
fi

# ---- Morvane beside it, monitoring (auto-play off, so that it may reset the zoom and resize).
log "starting Morvane ($engine engine)"
consent_pid=
if [ "$on_gnome" = 1 ]; then
  # The user's answer to the desktop portal's dialog, which Morvane's start opens, and a click
  # into the page's margin right after it, which gives the browser the keyboard again before
  # Morvane resets the zoom (GNOME tells Morvane nothing about the keyboard focus).
  then_click=()
  [ -n "$page_spot" ] && then_click=(--then-click $page_spot)
  "$operator" answer-consent "${then_click[@]}" --failure-shot "$out/consent-failed.png" \
    >"$out/consent.log" 2>&1 &
  consent_pid=$!
fi
# With --during, Morvane plays until the program ends: no number of games closes it.
games_option=(--games "$games")
[ -n "$during" ] && games_option=()
"$morvane" --trace "$out/trace.txt" "${games_option[@]}" "${engine_option[@]}" >"$out/morvane.log" 2>&1 &
morvane_pid=$!
if ! wait_for 30 desk find-window --title "Morvane 3.6"; then
  fail "Morvane's window did not show (see $out/morvane.log)"
  exit "$failures"
fi
read -r dialog dx dy _ _ < <(desk find-window --title "Morvane 3.6")
log "Morvane window $dialog at $dx,$dy"
if [ "$on_gnome" = 1 ]; then
  consent="Allow Morvane to see the screen and control the pointer"
  wait_for 10 trace_has "$consent" || fail "Morvane did not ask for the screen (\"$consent\" is not in its status)"
  if wait "$consent_pid"; then
    while read -r line; do log "consent: $line"; done <"$out/consent.log"
  else
    fail "the consent dialog was not answered: $(tail -n1 "$out/consent.log") (last frame seen: $out/consent-failed.png)"
    echo "Morvane's last states and output:" >&2
    tail -n 5 "$out/trace.txt" "$out/morvane.log" >&2 2>/dev/null
    exit "$failures"
  fi
  consent_pid=
elif [ "$on_wayland" = 1 ]; then
  # A Wayland compositor may list a new window before it gives it the focus (KWin does so once
  # its first frame shows): wait for that, up to 3 s, so that the browser's activation comes after.
  for _ in $(seq 30); do
    grep -q "^$dialog .* foreground " < <("$tool" windows) && break
    sleep 0.1
  done
fi
# The zoom reset waits for the browser to be the foreground window (on GNOME the click after the
# consent gave it the keyboard).
[ "$on_gnome" = 1 ] || desk activate "$browser"
shown_at=$SECONDS

if [ "$cancellable" = 0 ]; then
  # No zoom level cancels this scale: Morvane must say so within a few seconds and click nothing.
  pointer_before=$("$tool" pointer)
  advice="status 0 Set display scaling to 100, 125, 150 or 200 %"
  if wait_for 10 trace_has "$advice"; then
    log "Morvane shows \"${advice#status 0 }\" $((SECONDS - shown_at)) s after its window showed"
  else
    fail "Morvane did not show the display scaling advice within 10 s (trace: $out/trace.txt)"
  fi
  sleep 8
  shot linux-desktop-2-advice
  located && fail "Morvane took the scaled page for the game"
  [ "$("$tool" pointer)" = "$pointer_before" ] || fail "the pointer moved: Morvane clicked"
  kill -0 "$morvane_pid" 2>/dev/null || fail "Morvane ended early (see $out/morvane.log)"
  echo "screenshots: $out/linux-desktop-*.png"
  rm -f "$out"/*.bmp
  [ "$failures" = 0 ] && echo "PASS: at scale $scale Morvane advised a scale it can read and clicked nothing"
  exit "$failures"
fi

# The page area Morvane must leave: 848 x 600 in Chromium, where a tabbed window at scale 2
# cannot be narrower than about 1015 pixels (the page area then is as narrow as the window
# allows); Firefox is not resized.
area_ok() {
  if [ "$browser_kind" = firefox ]; then
    [ "$1" -ge 848 ] && [ "$2" -ge 600 ]
  elif [ "$percent" = 200 ]; then
    [ "$1" -ge 848 ] && [ "$1" -le 1010 ] && [ "$2" = 600 ]
  else
    [ "$1" = 848 ] && [ "$2" = 600 ]
  fi
}

ready=0
until=$((SECONDS + 60))
while [ $SECONDS -lt $until ]; do
  sleep 1
  kill -0 "$morvane_pid" 2>/dev/null || break
  located || continue
  shot linux-desktop-2-located
  where=$(page_in linux-desktop-2-located) || continue
  read -r px py aw ah <<<"$where"
  if area_ok "$aw" "$ah"; then
    ready=1
    break
  fi
done
if [ "$ready" != 1 ]; then
  kill -0 "$morvane_pid" 2>/dev/null || fail "Morvane ended early (see $out/morvane.log)"
  if ! grep -qi "status 0 searching for game area" "$out/trace.txt" 2>/dev/null && ! located; then
    fail "Morvane did not find the browser window (trace: $out/trace.txt)"
  fi
  located || fail "Morvane has not located the game (its state is not \"Monitoring game...\")"
  shot linux-desktop-2-located
  if ! where=$(page_in linux-desktop-2-located); then
    fail "the zoom reset did not reach the page (it is not shown at 100%; $out/linux-desktop-2-located.png)"
  else
    read -r px py aw ah <<<"$where"
    fail "the renderer resize left a page area of ${aw}x$ah, not 848x600"
  fi
  exit "$failures"
fi
log "page located $((SECONDS - shown_at)) s after Morvane showed: page at $px,$py, page area ${aw}x$ah"
game_offset=''
if [ "$on_wayland" = 0 ] && [ "$(monitor_count)" -ge 2 ] 2>/dev/null; then
  morvane_beside_game "located on monitor $(monitor_at "$px" "$py")"
fi

# ---- AutoPlay, pressed with an injected click on Morvane's button.
# The button is found by its picture on the screen, wherever the window and its menu bar put it.
shot linux-desktop-2-located
# Morvane's own window follows Xft.dpi (Qt), so with the scale set by resources its button is drawn
# larger.
button_scale=1
[ "$scale_by" = resources ] && button_scale=$scale
if ! button=$("$tool" autoplay-button "$out/linux-desktop-2-located.bmp" "$button_scale"); then
  fail "the AutoPlay button does not show on the screen ($out/linux-desktop-2-located.png)"
  exit "$failures"
fi
read -r ax ay <<<"$button"
log "clicking AutoPlay at $ax,$ay"
desk click "$ax" "$ay"
if ! wait_for 10 trace_has "command 1003"; then
  fail "the click on AutoPlay did not reach Morvane"
  exit "$failures"
fi

restart_games=0 restart_wins=0
if [ "$faults" = 1 ]; then
  lines() { wc -l <"$out/trace.txt"; }
  # Read with grep -q through < <(since ...), not a pipe: under pipefail a grep that leaves at its
  # first match can make the pipe fail through the writer's SIGPIPE.
  since() { sed -n "$(($1 + 1)),\$p" "$out/trace.txt"; }
  # Morvane said that it waits after trace line $1, and shows it plays again after that.
  waited_and_played_on() {
    local waited
    waited=$(since "$1" | grep -n "status 0 Waiting for the game\.\.\.$" | head -n1 | cut -d: -f1)
    [ -n "$waited" ] || return 1
    grep -q -E "status 0 (Playing\.\.\.|Thinking\.\.\.)$" < <(since "$(($1 + waited))")
  }
  fault_over() {  # fault_over NAME MARK: waited, then played on within 40 s
    if wait_for 40 waited_and_played_on "$2"; then
      log "$1: Morvane waited, then played on"
    elif grep -q "status 0 Waiting for the game" < <(since "$2"); then
      fail "$1: Morvane waited for the game but did not play on"
    else
      fail "$1: Morvane did not say that it waits for the game"
    fi
  }
  no_wait() {  # no_wait NAME MARK: auto-play went on without losing the game
    if grep -q -E "status 0 (Waiting for the game\.\.\.|Game Not Found|Monitoring game\.\.\.)$" < <(since "$2"); then
      fail "$1: Morvane lost the game or stopped ($(since "$2" | grep 'status 0' | tr '\n' ';'))"
    else
      log "$1: Morvane played on"
    fi
  }
  browser_geometry() { "$tool" find-window --title "Morvane Practice"; }

  sleep 6
  log "fault: the browser window moved"
  mark=$(lines)
  "$tool" move "$browser" 240 130
  sleep 6
  no_wait moved "$mark"
  if [ "$(monitor_count)" = 2 ]; then
    here=$(monitor_at 280 170)
    other=$((3 - ${here:-1}))
    log "fault: the browser moved to the other monitor and back"
    move_to_monitor "$other"
    move_to_monitor "${here:-1}"
  fi

  log "fault: the browser covered for 10 s"
  mark=$(lines)
  read -r _ cx cy cw ch < <(browser_geometry)
  "$tool" cover $((cx - 10)) $((cy - 40)) $((cw + 20)) $((ch + 50)) 10
  fault_over covered "$mark"
  sleep 4

  log "fault: the browser minimised for 2 s"
  mark=$(lines)
  "$tool" minimize "$browser" || fail "the browser could not be minimised"
  sleep 2
  "$tool" activate "$browser"
  fault_over minimised "$mark"
  sleep 4

  log "fault: a second tab for 10 s"
  mark=$(lines)
  "$tool" activate "$browser"
  sleep 0.5
  "$tool" key ctrl+t
  sleep 10
  "$tool" key ctrl+w
  fault_over "second tab" "$mark"
  sleep 4

  log "fault: the browser closed and started again"
  mark=$(lines)
  # A game the page has just ended is counted by Morvane on its next read: before the page is
  # closed, Morvane's count gets a few seconds to reach the page's (the end compares the totals).
  page_count() { sed -n 's/.*Morvane Practice — \([0-9]*\) games.*/\1/p' <<<"$("$tool" title "$browser")"; }
  morvane_count() { grep "status 2 Games: " "$out/trace.txt" | tail -n1 | sed 's/.*Games: //'; }
  counts_agree() {
    local morvane page
    morvane=$(morvane_count) page=$(page_count)
    [ -n "$page" ] && [ "${morvane:-0}" = "$page" ]
  }
  wait_for 10 counts_agree || log "Morvane's count ($(morvane_count)) is not the page's ($(page_count)) before the restart"
  title=$("$tool" title "$browser")
  restart_games=$(sed -n 's/.*Morvane Practice — \([0-9]*\) games, \([0-9]*\) won.*/\1/p' <<<"$title")
  restart_wins=$(sed -n 's/.*Morvane Practice — \([0-9]*\) games, \([0-9]*\) won.*/\2/p' <<<"$title")
  restart_games=${restart_games:-0} restart_wins=${restart_wins:-0}
  stop_process "$chromium_pid" group
  chromium_pid=
  sleep 3
  start_chromium "$profile2" 0,0 1100,820
  if wait_for 40 "$tool" find-window --title "Morvane Practice"; then
    read -r browser _ _ _ _ < <(browser_geometry)
    "$tool" activate "$browser"
    fault_over restarted "$mark"
  else
    fail "the restarted Chromium did not show the practice page"
  fi
  sleep 4

  log "fault: the browser resized"
  mark=$(lines)
  "$tool" resize "$browser" 1200 900
  sleep 6
  no_wait resized "$mark"

  log "fault: the user's hand on the mouse for 3 s"
  mark=$(lines)
  "$tool" wiggle 1450 900 3
  sleep 3
  no_wait "hand on the mouse" "$mark"
fi

if [ -n "$move_monitor" ]; then
  sleep 8
  move_to_monitor "$move_monitor"
fi

# Morvane's window beside the browser, while Morvane runs (it closes after its games).
if [ -n "$wayland_monitor" ]; then
  sleep 3
  wayland_check_morvane_window
fi
if [ -n "$wayland_move_to" ]; then
  sleep 6
  log "the browser moved to monitor $wayland_move_to mid-game"
  mark=$(wc -l <"$out/trace.txt")
  wayland_put_browser "$wayland_move_to" && wayland_moved=1
  # A window dragged to another monitor by its title bar has the focus afterwards.
  desk activate "$browser"
  read -r _ bx by bw bh < <(desk find-window --title "Morvane Practice")
  log "browser now at $bx,$by size ${bw}x$bh"
  plays_on() {
    sed -n "$((mark + 1)),\$p" "$out/trace.txt" | grep -q -E "status 0 (Playing\.\.\.|Thinking\.\.\.)$|status 2 Games: [1-9]"
  }
  if wait_for 75 plays_on; then
    log "Morvane plays on after the move: $(sed -n "$((mark + 1)),\$p" "$out/trace.txt" | grep 'status 0' | tr '\n' ';' | cut -c1-300)"
    shot linux-desktop-3-moved
    wayland_check_morvane_window
  else
    fail "Morvane did not play on within 75 s after the browser moved ($(sed -n "$((mark + 1)),\$p" "$out/trace.txt" | grep 'status 0' | tr '\n' ';' | cut -c1-300))"
    shot linux-desktop-3-moved
    exit "$failures"
  fi
fi

if [ -n "$during" ]; then
  log "playing while $during runs"
  MORVANE_PID=$morvane_pid MORVANE_TRACE=$out/trace.txt MORVANE_WINDOW=$dialog \
    BROWSER_WINDOW=$browser PAGE_AREA="$px $py $aw $ah" AUTOPLAY_BUTTON="$ax $ay" \
    DESKTOP_TOOL=$tool OUT_DIR=$out setsid "$during" &
  during_pid=$!
else
  log "playing $games games"
fi
# Morvane plays until it closes by itself after its games, or until the --during program ends;
# never past the time limit.
playing() {
  kill -0 "$morvane_pid" 2>/dev/null || return 1
  [ -z "$during_pid" ] || kill -0 "$during_pid" 2>/dev/null
}
pictured=0
until=$((SECONDS + timeout))
while playing && [ $SECONDS -lt $until ]; do
  sleep 1
  if [ "$pictured" = 0 ] && trace_has "status 2 Games: 1"; then
    sleep 4
    shot linux-desktop-3-playing
    pictured=1
  fi
done
if [ -n "$during_pid" ]; then
  if kill -0 "$during_pid" 2>/dev/null; then
    fail "$during did not end within $timeout s"
    stop_process "$during_pid" group
  elif wait "$during_pid"; then
    log "$during passed"
  else
    fail "$during failed ($?)"
  fi
  during_pid=
  kill -0 "$morvane_pid" 2>/dev/null || fail "Morvane ended while $during ran (see $out/morvane.log)"
  # Closed as a user closes it, Morvane writes its closing count.
  "$tool" close "$dialog"
  for _ in $(seq 150); do kill -0 "$morvane_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$morvane_pid" 2>/dev/null && fail "Morvane did not close within 30 s of a click on its close button"
elif kill -0 "$morvane_pid" 2>/dev/null; then
  fail "Morvane did not finish $games games within $timeout s ($(grep -c 'status 2 Games' "$out/trace.txt") game count changes)"
fi
# Ended by now unless it overran its time: it is stopped then, so that the run ends on time.
stop_process "$morvane_pid"
morvane_pid=
sleep 1
shot linux-desktop-4-done

closed=$(grep -o "closed games=[0-9]* wins=[0-9]*" "$out/trace.txt" | tail -n1)
title=$(desk title "$browser")
page_games=$(sed -n 's/.*Morvane Practice — \([0-9]*\) games, \([0-9]*\) won.*/\1/p' <<<"$title")
page_wins=$(sed -n 's/.*Morvane Practice — \([0-9]*\) games, \([0-9]*\) won.*/\2/p' <<<"$title")
# A restarted page counts from zero: what it had counted before the restart is added in.
if [ -n "$page_games" ]; then
  page_games=$((page_games + restart_games))
  page_wins=$((page_wins + restart_wins))
fi
morvane_games=$(sed -n 's/closed games=\([0-9]*\) .*/\1/p' <<<"$closed")
morvane_wins=$(sed -n 's/.* wins=\([0-9]*\)/\1/p' <<<"$closed")
echo "Morvane: ${morvane_games:-?} games, ${morvane_wins:-?} won; the page: ${page_games:-?} games, ${page_wins:-?} won"
if [ -z "$closed" ]; then
  fail "the trace has no closing line"
elif [ -z "$page_games" ]; then
  fail "the page's title does not carry its count: \"$title\""
else
  [ "$morvane_games" -ge "$games" ] || fail "Morvane played $morvane_games games, not $games"
  [ "$morvane_games" = "$page_games" ] && [ "$morvane_wins" = "$page_wins" ] ||
    fail "Morvane's count ($morvane_games games, $morvane_wins won) differs from the page's ($page_games games, $page_wins won)"
  # The cells start at "Games: 0" and "Wins: 0" before the trace opens; the trace has changes.
  last_games=$(grep "status 2 Games: " "$out/trace.txt" | tail -n1 | sed 's/.*Games: //')
  last_wins=$(grep "status 4 Wins: " "$out/trace.txt" | tail -n1 | sed 's/.*Wins: //')
  last_games=${last_games:-0}
  last_wins=${last_wins:-0}
  [ "$last_games" = "$morvane_games" ] && [ "$last_wins" = "$morvane_wins" ] ||
    fail "Morvane's status cells (Games: $last_games, Wins: $last_wins) differ from its closing count"
fi

# Once playing, the game must never be lost from sight: a read that no longer finds it would show.
# With faults, it may only wait for the game while the game is out of sight.
if [ -n "$during" ]; then
  lost=0  # the program run beside decides what Morvane may say while it disturbs the desktop
elif [ "$faults" = 1 ] || [ "$wayland_moved" = 1 ]; then
  # Moved to another monitor (maybe of another scale), Morvane may wait while it fits the page.
  lost=$(sed -n '/command 1003/,$p' "$out/trace.txt" | grep -c -E "status 0 (Game Not Found|Monitoring game\.\.\.)$")
else
  # The state line may carry what the desktop keeps Morvane from doing (" - ...").
  lost=$(sed -n '/command 1003/,$p' "$out/trace.txt" | grep -c -E "status 0 (Game Not Found|Searching for game area|searching for game area|Waiting for the game\.\.\.)( - .*)?$")
fi
[ "$lost" = 0 ] || fail "Morvane lost the game $lost times while playing (trace: $out/trace.txt)"

representative=$out/linux-desktop-3-playing.png
[ -f "$representative" ] || representative=$out/linux-desktop-4-done.png
if [ -n "$copy" ] && [ -f "$representative" ] && [ "$failures" = 0 ]; then
  mkdir -p "$(dirname "$copy")" && cp "$representative" "$copy"
fi
rm -f "$out"/*.bmp
echo "screenshots: $out/linux-desktop-*.png"
sized="sized the browser"
[ "$on_gnome" = 1 ] && sized="found the browser at the game's size (it cannot resize it on GNOME)"
[ "$failures" = 0 ] && echo "PASS: Morvane found, zoom-reset and $sized, read the page and played $morvane_games games; its count equals the page's"
exit "$failures"
