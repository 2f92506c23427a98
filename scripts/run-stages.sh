#!/usr/bin/env bash
# Runs independent test stages side by side, each with its output in a log file of its own, and
# reports each stage's result and wall time. A stage is a command line given as one argument;
# every stage starts its own virtual display, so stages never share a screen, a pointer or a
# keyboard. The log of a failed stage is printed in full, the last lines of a passed one.
#
#   run-stages.sh [--jobs N] [--logs DIR] [--limit SECONDS] [--] "stage command" ...
#
# --jobs N   how many stages run at the same time (default: MORVANE_STAGE_JOBS or 3)
# --logs DIR where the logs go (default build/stages)
# --limit S  the most a stage may run (default: MORVANE_STAGE_LIMIT or 2400 s): a stage still
#            running then is ended (TERM to its whole process group, KILL 30 s later) and fails,
#            so that a stage that hangs can never hold up the run
# The exit status is 0 only when every stage passed.
set -uo pipefail

jobs=${MORVANE_STAGE_JOBS:-3}
limit=${MORVANE_STAGE_LIMIT:-2400}
logs=build/stages
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs)
      [ $# -ge 2 ] || { echo "run-stages.sh: --jobs needs a number" >&2; exit 64; }
      jobs=$2; shift 2 ;;
    --logs)
      [ $# -ge 2 ] || { echo "run-stages.sh: --logs needs a folder" >&2; exit 64; }
      logs=$2; shift 2 ;;
    --limit)
      [ $# -ge 2 ] || { echo "run-stages.sh: --limit needs a number of seconds" >&2; exit 64; }
      limit=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "run-stages.sh: unknown option $1" >&2; exit 64 ;;
    *) break ;;
  esac
done
case "$jobs" in '' | *[!0-9]* | 0) echo "run-stages.sh: --jobs takes a whole number >= 1" >&2; exit 64 ;; esac
case "$limit" in '' | *[!0-9]* | 0*) echo "run-stages.sh: --limit takes a whole number of seconds >= 1" >&2; exit 64 ;; esac
if [ $# -eq 0 ]; then
  echo "usage: run-stages.sh [--jobs N] [--logs DIR] [--] \"stage command\" ..." >&2
  exit 64
fi
mkdir -p "$logs"

# The log name of a stage: its script's file name, made unique by a running number.
stage_names=()
stage_commands=()
n=0
for command in "$@"; do
  n=$((n + 1))
  script=$(printf '%s\n' "$command" | awk '{for (i = 1; i <= NF; i++) if ($i ~ /\.sh$/) {print $i; exit}}')
  base=$(basename "${script:-stage}" .sh)
  stage_names+=("$(printf '%02d-%s' "$n" "$base")")
  stage_commands+=("$command")
done

declare -A pid_of_stage=() started_at=()
results=()
failed=0

finish() {  # finish INDEX STATUS: report one finished stage
  local i=$1 rc=$2 name=${stage_names[$1]}
  local took=$((SECONDS - started_at[$i]))
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "== stage $name ran out of its $limit s and was ended" >>"$logs/$name.log"
  fi
  if [ "$rc" -eq 0 ]; then
    echo "== stage $name passed in ${took} s (log: $logs/$name.log)"
    tail -n 5 "$logs/$name.log" | sed "s/^/   [$name] /"
  else
    failed=$((failed + 1))
    echo "== stage $name FAILED ($rc) in ${took} s; its log follows"
    sed "s/^/   [$name] /" "$logs/$name.log"
  fi
  results+=("$name: $([ "$rc" -eq 0 ] && echo passed || echo "FAILED ($rc)") in ${took} s")
  unset "pid_of_stage[$i]"
}

next=0
total=${#stage_commands[@]}
while [ "$next" -lt "$total" ] || [ "${#pid_of_stage[@]}" -gt 0 ]; do
  while [ "$next" -lt "$total" ] && [ "${#pid_of_stage[@]}" -lt "$jobs" ]; do
    name=${stage_names[$next]}
    echo "== stage $name started: ${stage_commands[$next]}"
    # timeout runs the stage in a process group of its own and ends the whole group.
    timeout --kill-after=30 "$limit" bash -c "${stage_commands[$next]}" </dev/null >"$logs/$name.log" 2>&1 &
    pid_of_stage[$next]=$!
    started_at[$next]=$SECONDS
    next=$((next + 1))
  done
  # Collect whichever stage ends first.
  done_pid=
  rc=0
  wait -n -p done_pid "${pid_of_stage[@]}" || rc=$?
  for i in "${!pid_of_stage[@]}"; do
    if [ "${pid_of_stage[$i]}" = "$done_pid" ]; then finish "$i" "$rc"; fi
  done
done

echo "== stages:"
printf '   %s\n' "${results[@]}"
echo "stages: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
