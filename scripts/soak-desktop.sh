#!/usr/bin/env bash
# The long unattended run: Morvane for Linux plays beside Chromium on a virtual X display of its
# own (Xvfb 1600 x 1000 with openbox) for N minutes while the desktop gets in its way: pop-ups over
# the game at random moments, the screen locked now and then for longer than the 60 s Morvane
# waits for a lost game, and the browser's input blocked now and then (Morvane must stop auto-play
# and say why; AutoPlay is then pressed again, as a user would). Morvane's resident memory and CPU
# time are printed as it runs. It passes when no pop-up and no locked screen received a button
# event, every lock was waited out and every block stopped auto-play within 12 presses and 60 s,
# play went on after each, the counts equal the page's at the end, resident memory grew by less
# than 5 MB after the first 10 minutes (half the run, for a shorter one), and Morvane monitoring
# the game (auto-play off) used under 1 % of a core. The run has a private session bus whose
# stand-ins for the desktop's inhibit services (morvane-test-inhibit-recorder) must see Morvane
# keep the desktop awake exactly while auto-play runs. See tests/e2e_linux/soak_disturbances.sh.
#
#   bash scripts/soak-desktop.sh --minutes N [--lock-seconds S] [--every S] [--sample-seconds S]
#                                [--monitor-seconds S] [--seed S] [--engine classic|strong]
#                                [--cpu-check yes|no]
#
# --lock-seconds  how long each lock lasts (default 90)
# --every         seconds of play before each lock or block (default 300)
# --sample-seconds how often memory and CPU time are printed (default 60)
# --monitor-seconds how long CPU is measured with auto-play off at the end (default 60)
# --seed          the practice page's seed and the pop-ups' (default 5)
# --cpu-check no  prints the CPU used while monitoring without judging it (for a short run on a
#                 machine shared with other runs, where the figure says little)
# MORVANE_BUILD_DIR (default build/release), MORVANE_WEB_DIR (build/web-soak) and MORVANE_E2E_DIR
# (build/soak) as for scripts/test-linux-desktop.sh. The run ends within its minutes and a few
# more (setup, the closing checks), pass or fail, and stops everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# shellcheck source=lib/locked-build.sh
source "$root/scripts/lib/locked-build.sh"
build=${MORVANE_BUILD_DIR:-build/release}
web=${MORVANE_WEB_DIR:-build/web-soak}
out=${MORVANE_E2E_DIR:-build/soak}
minutes= lock_seconds=90 every=300 sample_seconds=60 monitor_seconds=60 seed=5 engine=strong
cpu_check=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes|--lock-seconds|--every|--sample-seconds|--monitor-seconds|--seed|--engine|--cpu-check)
      if [ $# -lt 2 ] || [ -z "$2" ]; then
        echo "soak-desktop.sh: $1 needs a value" >&2
        exit 2
      fi ;;&
    --minutes) minutes=$2; shift 2 ;;
    --lock-seconds) lock_seconds=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --sample-seconds) sample_seconds=$2; shift 2 ;;
    --monitor-seconds) monitor_seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --engine) engine=$2; shift 2 ;;
    --cpu-check) cpu_check=$2; shift 2 ;;
    -h|--help) sed -n '2,27p' "$0"; exit 0 ;;
    *) echo "soak-desktop.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$cpu_check" in
  yes | no) ;;
  *) echo "soak-desktop.sh: --cpu-check takes yes or no, not '$cpu_check'" >&2; exit 2 ;;
esac
if [ -z "$minutes" ]; then
  echo "soak-desktop.sh: --minutes N is needed" >&2
  exit 2
fi
for option in minutes lock_seconds every sample_seconds monitor_seconds; do
  if ! [[ ${!option} =~ ^[1-9][0-9]{0,5}$ ]]; then
    echo "soak-desktop.sh: --${option//_/-} needs a whole number from 1 to 999999, not '${!option}'" >&2
    exit 2
  fi
done
if ! [[ $seed =~ ^[0-9]{1,9}$ ]]; then
  echo "soak-desktop.sh: --seed needs a whole number, not '$seed'" >&2
  exit 2
fi
case "$engine" in classic|strong) ;; *) echo "soak-desktop.sh: --engine is classic or strong" >&2; exit 2 ;; esac
started=$SECONDS

echo "-- practice page (emscripten)"
mkdir -p build
page=$(flock build/.e2e-build.lock bash scripts/build-web.sh "$web")

echo "-- Linux build: morvane, morvane-e2e-desktop, morvane-e2e-intruder, practice-render ($build)"
build_linux_tree "$build" morvane morvane-e2e-desktop morvane-e2e-intruder \
  morvane-test-inhibit-recorder practice-render
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)

# A session bus of the run's own, with the recording stand-ins for the inhibit services.
bus_pid= recorder_pid=
stop_bus() {
  local pid
  for pid in $recorder_pid $bus_pid; do
    # Either may be gone already; under errexit a failed kill here would become the run's status.
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  return 0
}
trap stop_bus EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
bus_files=$(mktemp -d "${TMPDIR:-/tmp}/morvane-soak-bus.XXXXXX")
dbus-daemon --session --fork --print-address=4 --print-pid=3 3>"$bus_files/pid" \
  4>"$bus_files/address" 2>/dev/null
bus_pid=$(head -n1 "$bus_files/pid")
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$bus_files/address")
export DBUS_SESSION_BUS_ADDRESS
rm -rf "$bus_files"
rm -f "$out/soak-inhibits.log"
"$build/tests/x11/morvane-test-inhibit-recorder" --log "$out/soak-inhibits.log" &
recorder_pid=$!

# The run's own limit: its minutes, the setup before the first click (a few minutes at most), the
# closing checks, and a lock or block that began just before the end.
limit=$((minutes * 60 + monitor_seconds + lock_seconds + 300))
echo "-- Morvane beside Chromium for $minutes min: pop-ups, locks of $lock_seconds s and blocked input every $every s of play"
status=0
SOAK_MINUTES=$minutes SOAK_LOCK_SECONDS=$lock_seconds SOAK_EVERY=$every \
  SOAK_SAMPLE_SECONDS=$sample_seconds SOAK_MONITOR_SECONDS=$monitor_seconds SOAK_CPU_CHECK=$cpu_check SOAK_SEED=$seed \
  SOAK_INTRUDER=$build/tests/e2e_linux/morvane-e2e-intruder SOAK_INHIBITS=$out/soak-inhibits.log \
  bash scripts/with-xvfb.sh --wm --size 1600x1000x24 -- \
  bash tests/e2e_linux/play_beside_chromium.sh --build "$build" --page "$page" --out "$out" \
  --games 1 --seed "$seed" --overlay-every 1 --engine "$engine" --timeout "$limit" \
  --during "$root/tests/e2e_linux/soak_disturbances.sh" || status=$?
echo "-- soak of $minutes min: $((SECONDS - started)) s, $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)"); figures in $out/soak-samples.txt"
exit "$status"
