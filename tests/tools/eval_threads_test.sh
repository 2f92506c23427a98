#!/usr/bin/env bash
# morvane-eval's --threads reaches the strong engine, whose answers do not depend on it: the same
# deals give the same game results on one and on two threads, and both runs report the decisions'
# CPU and wall times. A bad thread count is refused with exit status 2.
#   eval_threads_test.sh PATH-TO-MORVANE-EVAL
set -uo pipefail
eval_program=$1
failures=0
run() {
  "$eval_program" --engine strong --games 4 --seed 1000001 --quiet --outcomes --samples 12 \
    --late-samples 24 --threads "$1"
}
one=$(run 1) || { echo "FAIL: one thread: exit $?"; failures=$((failures + 1)); }
two=$(run 2) || { echo "FAIL: two threads: exit $?"; failures=$((failures + 1)); }
outcomes_one=$(grep '^outcomes=' <<<"$one")
outcomes_two=$(grep '^outcomes=' <<<"$two")
if [ -z "$outcomes_one" ] || [ "$outcomes_one" != "$outcomes_two" ]; then
  echo "FAIL: results differ: '$outcomes_one' on one thread, '$outcomes_two' on two"
  failures=$((failures + 1))
fi
for out in "$one" "$two"; do
  if ! grep -q '^wall-ms p50=' <<<"$out" || ! grep -q ' decision-ms p50=' <<<"$out"; then
    echo "FAIL: no decision times in:"
    printf '%s\n' "$out"
    failures=$((failures + 1))
  fi
done
for bad in 0 -1 x; do
  status=0
  "$eval_program" --engine strong --games 1 --threads "$bad" >/dev/null 2>&1 || status=$?
  if [ "$status" != 2 ]; then
    echo "FAIL: --threads $bad: exit $status, not 2"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0 ? 1 : 0))
