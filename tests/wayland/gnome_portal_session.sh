#!/usr/bin/env bash
# Run by scripts/with-wayland.sh --compositor gnome: the portal session test, with the test
# operator answering the consent dialog as the user would.
#   gnome_portal_session.sh OPERATOR TEST-PROGRAM
set -uo pipefail
operator=$1 test_program=$2
"$operator" answer-consent &
operator_pid=$!
"$test_program"
status=$?
wait "$operator_pid" || { echo "the operator did not answer the consent dialog"; status=1; }
exit "$status"
