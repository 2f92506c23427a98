#!/usr/bin/env bash
# The disturbances of the long unattended run (scripts/soak-desktop.sh), run by
# play_beside_chromium.sh --during while Morvane plays beside Chromium on X11. From the click on
# AutoPlay, for SOAK_MINUTES minutes:
# - pop-ups (morvane-e2e-intruder popups) appear over the game at random moments for random short
#   times the whole run long; none may receive a button event;
# - every SOAK_EVERY seconds of play, by turns, the screen is locked for SOAK_LOCK_SECONDS (a black
#   window over the whole screen, which must receive no press: Morvane says "Waiting for the
#   desktop...", never "Game Not Found", and plays on by itself afterwards), or the browser's input
#   is blocked (an input-only window over the page: Morvane must stop auto-play with "Moves have no
#   effect..." within 12 presses and 60 s; the block is then taken away and AutoPlay pressed again,
#   as a user would, and play must go on);
# - Morvane's resident memory and CPU time are printed every SOAK_SAMPLE_SECONDS.
# At the end auto-play is switched off with a click on AutoPlay, and with the game shown and
# Morvane monitoring, its CPU time over SOAK_MONITOR_SECONDS must stay under 1 % of a core; its
# resident memory may grow by less than 5 MB from the first sample after SOAK_SETTLE_MINUTES (half
# the run when that is shorter) to the end. play_beside_chromium.sh then closes Morvane and
# compares its count with the page's. When SOAK_INHIBITS names the log of
# morvane-test-inhibit-recorder (the inhibit services of Morvane's session bus), Morvane must hold
# the desktop awake while auto-play runs (through the locks too) and not while it is off (after a
# block, at the end). Failures are named on stderr; the exit status is their
# number. Environment from play_beside_chromium.sh: MORVANE_PID, MORVANE_TRACE, PAGE_AREA,
# AUTOPLAY_BUTTON, DESKTOP_TOOL, OUT_DIR; SOAK_INTRUDER is the morvane-e2e-intruder program.
set -uo pipefail

minutes=${SOAK_MINUTES:?} lock_seconds=${SOAK_LOCK_SECONDS:-90} every=${SOAK_EVERY:-300}
sample_every=${SOAK_SAMPLE_SECONDS:-60} settle_minutes=${SOAK_SETTLE_MINUTES:-10}
monitor_seconds=${SOAK_MONITOR_SECONDS:-60} seed=${SOAK_SEED:-1}
intruder=${SOAK_INTRUDER:?} tool=${DESKTOP_TOOL:?} trace=${MORVANE_TRACE:?} pid=${MORVANE_PID:?}
out=${OUT_DIR:?} inhibits=${SOAK_INHIBITS:-}
read -r page_x page_y page_w page_h <<<"${PAGE_AREA:?}"
read -r button_x button_y <<<"${AUTOPLAY_BUTTON:?}"

failures=0
popups_pid= sampler_pid= block_pid= lock_pid=
log() { echo "[$(date +%H:%M:%S)] soak: $*"; }
fail() {
  echo "FAIL: soak: $*" >&2
  failures=$((failures + 1))
}
stop() {  # stop PID: TERM, up to 5 s, then KILL
  [ -n "$1" ] || return 0
  kill -TERM "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}
cleanup() {
  stop "$lock_pid"
  stop "$block_pid"
  stop "$popups_pid"
  stop "$sampler_pid"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

ticks=$(getconf CLK_TCK)
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; }
lines() { wc -l <"$trace"; }
since() { sed -n "$(($1 + 1)),\$p" "$trace"; }
# The state line (status cell 0) after trace line $1 matches the extended expression $2.
said_since() { grep -q -E "status 0 ($2)" < <(since "$1"); }
playing_since() { said_since "$1" "Playing\.\.\.|Thinking\.\.\.$"; }
wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local until=$((SECONDS + $1)); shift
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
# Whether Morvane holds the desktop awake now (the recorder's last line), as $1 (held or free)
# expects; true without a recorder.
awake_is() {
  [ -n "$inhibits" ] || return 0
  if tail -n1 "$inhibits" 2>/dev/null | grep -q " Morvane: "; then [ "$1" = held ]; else [ "$1" = free ]; fi
}
check_awake() {  # check_awake held|free WHEN: within 10 s
  wait_for 10 awake_is "$1" || fail "$2: the desktop is $([ "$1" = held ] && echo "not kept awake" || echo "still kept awake") ($(tail -n1 "$inhibits"))"
}
summary_of() { grep -o "button-events=[0-9]*" "$1" | tail -n1 | cut -d= -f2; }

started=$SECONDS
ends=$((started + minutes * 60))
settle=$((settle_minutes * 60))
[ $((minutes * 60 / 2)) -lt "$settle" ] && settle=$((minutes * 60 / 2))

# Memory and CPU time, every sample_every seconds, to the samples file and the log.
: >"$out/soak-samples.txt"
(
  while kill -0 "$pid" 2>/dev/null; do
    line="$((SECONDS - started)) $(rss_kb) $(cpu_ticks)"
    echo "$line" >>"$out/soak-samples.txt"
    read -r t r c <<<"$line"
    log "t=${t} s resident ${r} kB, CPU time $(awk -v c="$c" -v k="$ticks" 'BEGIN {printf "%.2f", c / k}') s"
    sleep "$sample_every"
  done
) &
sampler_pid=$!

rm -f "$out"/soak-popups.log "$out"/soak-lock-*.log "$out"/soak-block-*.log
"$intruder" popups "$page_x" "$page_y" "$page_w" "$page_h" --log "$out/soak-popups.log" \
  --seed "$seed" >/dev/null 2>&1 &
popups_pid=$!
check_awake held "auto-play started"
log "pop-ups over the page area $page_x,$page_y ${page_w}x$page_h; disturbances every $every s of play for $minutes min"

autoplay=1
lock_once() {  # lock_once N
  local mark logfile=$out/soak-lock-$1.log
  mark=$(lines)
  log "lock $1: the screen locked for $lock_seconds s"
  "$intruder" lock --seconds "$lock_seconds" --log "$logfile" >/dev/null &
  lock_pid=$!
  sleep "$((lock_seconds / 2))"
  check_awake held "lock $1"
  wait "$lock_pid"  # the lock ends by itself after its seconds
  lock_pid=
  local presses
  presses=$(summary_of "$logfile")
  [ "${presses:-x}" = 0 ] || fail "lock $1: the locked screen received ${presses:-?} button events"
  said_since "$mark" "Waiting for the desktop\.\.\.$" ||
    fail "lock $1: Morvane did not say \"Waiting for the desktop...\" ($(since "$mark" | grep 'status 0' | tail -n3 | tr '\n' ';'))"
  local back
  back=$(lines)
  if wait_for 60 playing_since "$back"; then
    log "lock $1: Morvane waited and played on by itself"
  else
    fail "lock $1: Morvane did not play on within 60 s of the unlock ($(since "$mark" | grep 'status 0' | tail -n3 | tr '\n' ';'))"
    autoplay=0
  fi
  if said_since "$mark" "Game Not Found"; then fail "lock $1: Morvane gave the game up"; fi
}
block_once() {  # block_once N
  local mark logfile=$out/soak-block-$1.log began
  mark=$(lines)
  log "block $1: the browser's input blocked"
  "$intruder" block "$page_x" "$page_y" "$page_w" "$page_h" --seconds 180 --log "$logfile" \
    >/dev/null &
  block_pid=$!
  began=$SECONDS
  if wait_for 120 said_since "$mark" "Moves have no effect"; then
    local took=$((SECONDS - began))
    stop "$block_pid"
    block_pid=
    local presses
    presses=$(grep -c " press " "$logfile")
    log "block $1: auto-play stopped after $took s and $presses presses into the block: $(since "$mark" | grep -o 'status 0 Moves have no effect.*' | head -n1 | cut -c10-)"
    [ "$presses" -le 12 ] || fail "block $1: $presses presses went into the block before auto-play stopped (12 at most)"
    [ "$took" -le 61 ] || fail "block $1: auto-play stopped $took s after the block began (60 s at most)"
  else
    stop "$block_pid"
    block_pid=
    fail "block $1: Morvane did not stop auto-play within 120 s ($(grep -c " press " "$logfile") presses; $(since "$mark" | grep 'status 0' | tail -n3 | tr '\n' ';'))"
    return  # auto-play still runs: a click on AutoPlay would switch it off
  fi
  autoplay=0
  check_awake free "block $1, auto-play stopped"
  local pressed
  pressed=$(lines)
  log "block $1: the block taken away, AutoPlay pressed again"
  "$tool" click "$button_x" "$button_y"
  if wait_for 60 playing_since "$pressed"; then
    autoplay=1
    check_awake held "block $1, AutoPlay pressed again"
  else
    fail "block $1: Morvane did not play on after AutoPlay was pressed again"
  fi
}

# The disturbances, by turns, each after $every s of play, as long as the run's end leaves room
# for one (a lock and the play after it: its length and 30 s; a block: the 60 s auto-play may
# take to stop and 30 s to play on; longer ones fail by their own limits).
n=0
while [ "$autoplay" = 1 ]; do
  next=$((SECONDS + every))
  room=$((lock_seconds + 30))
  [ $((n % 2)) = 1 ] && room=90
  [ $((next + room)) -le "$ends" ] || break
  while [ $SECONDS -lt "$next" ] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
  kill -0 "$pid" 2>/dev/null || break
  n=$((n + 1))
  if [ $((n % 2)) = 1 ]; then lock_once $(((n + 1) / 2)); else block_once $((n / 2)); fi
done
while [ $SECONDS -lt "$ends" ] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
if ! kill -0 "$pid" 2>/dev/null; then
  fail "Morvane ended during the run"
  exit "$failures"
fi
[ "$n" -ge 2 ] || fail "the run was too short for a lock and a block ($n disturbances)"

stop "$popups_pid"
popups_pid=
shown=$(grep -c " shown " "$out/soak-popups.log")
popup_events=$(summary_of "$out/soak-popups.log")
log "$shown pop-ups shown, ${popup_events:-?} button events received by them"
[ "${popup_events:-x}" = 0 ] || fail "the pop-ups received ${popup_events:-?} button events"

# Monitoring: auto-play off, the game shown.
mark=$(lines)
if [ "$autoplay" = 1 ]; then
  "$tool" click "$button_x" "$button_y"
fi
monitoring_now() { grep "status 0 " "$trace" | tail -n1 | grep -q "status 0 Monitoring game\.\.\.$"; }
if wait_for 60 monitoring_now; then
  check_awake free "auto-play switched off"
  sleep 5
  cpu_before=$(cpu_ticks) t_before=$(date +%s.%N)
  sleep "$monitor_seconds"
  cpu_after=$(cpu_ticks) t_after=$(date +%s.%N)
  percent=$(awk -v a="$cpu_before" -v b="$cpu_after" -v k="$ticks" -v s="$t_before" -v e="$t_after" \
    'BEGIN {printf "%.2f", 100 * (b - a) / k / (e - s)}')
  log "CPU while monitoring: $percent % of a core over $monitor_seconds s"
  if [ "${SOAK_CPU_CHECK:-yes}" = yes ]; then
    awk -v p="$percent" 'BEGIN {exit !(p < 1)}' || fail "CPU while monitoring is $percent % of a core (1 % at most)"
  fi
  said_since "$mark" "Game Not Found|Waiting for" && fail "Morvane lost the game while monitoring"
else
  fail "Morvane did not show \"Monitoring game...\" after auto-play was switched off"
fi

stop "$sampler_pid"
sampler_pid=
echo "$((SECONDS - started)) $(rss_kb) $(cpu_ticks)" >>"$out/soak-samples.txt"
read -r settled_t settled_rss _ < <(awk -v s="$settle" '$1 >= s' "$out/soak-samples.txt" | head -n1)
read -r end_t end_rss end_cpu < <(tail -n1 "$out/soak-samples.txt")
if [ -n "${settled_rss:-}" ] && [ -n "${end_rss:-}" ]; then
  growth=$((end_rss - settled_rss))
  log "resident memory ${settled_rss} kB at t=${settled_t} s, ${end_rss} kB at t=${end_t} s: $growth kB growth; CPU time $(awk -v c="$end_cpu" -v k="$ticks" 'BEGIN {printf "%.1f", c / k}') s in all"
  [ "$growth" -lt 5120 ] || fail "resident memory grew by $growth kB after t=${settled_t} s (less than 5 MB expected)"
else
  fail "no memory samples to compare"
fi
log "$n disturbances, $failures failures"
exit "$failures"
