#!/usr/bin/env bash
# Every program answers --help and --version on standard output with exit status 0, without a
# display and without doing anything else:
#   info_options_test.sh VERSION NAME=PATH...
# --version must print exactly "NAME VERSION"; --help must print a "usage:" line naming NAME.
set -uo pipefail
version=$1
shift
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for pair in "$@"; do
  name=${pair%%=*}
  program=${pair#*=}
  for option in --version --help -h; do
    # No display, an empty working folder: the answer must need neither.
    status=0
    out=$(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" "$option" \
      2>"$scratch/err") || status=$?
    case "$option" in
      --version) ok=$([ "$out" = "$name $version" ] && echo 1 || echo 0) ;;
      # A here-string, not a pipe: with pipefail, grep -q leaving early can fail the writer.
      *) ok=$(grep -q "^usage: $name" <<<"$out" && echo 1 || echo 0) ;;
    esac
    if [ "$status" != 0 ] || [ "$ok" != 1 ]; then
      echo "FAIL: $name $option: status $status, output:"
      printf '%s\n' "$out" | head -5
      cat "$scratch/err"
      failures=$((failures + 1))
    fi
  done
  if [ -n "$(ls -A "$scratch" | grep -v '^err$')" ]; then
    echo "FAIL: $name left files behind: $(ls -A "$scratch")"
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] && echo "all $# programs answer --help and --version"
exit $((failures > 0))
