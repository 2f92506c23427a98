#!/usr/bin/env bash
# Run by scripts/with-wayland.sh --compositor gnome: the portal session test, with the test
# operator answering the consent dialog as the user would.
#   gnome_portal_session.sh [--screen-only] OPERATOR TEST-PROGRAM [TEST-ARGS...]
# --screen-only: the operator shares the screen without allowing remote interaction.
set -uo pipefail
answer=()
if [ "${1:-}" = --screen-only ]; then
  answer=(--screen-only)
  shift
fi
operator=$1 test_program=$2
shift 2
"$operator" answer-consent "${answer[@]}" &
operator_pid=$!
"$test_program" "$@"
status=$?
wait "$operator_pid" || { echo "the operator did not answer the consent dialog"; status=1; }
exit "$status"
