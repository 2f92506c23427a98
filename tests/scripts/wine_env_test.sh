#!/usr/bin/env bash
# scripts/wine-env.sh with stand-ins for Wine, wineserver and Xvfb on the PATH: a folder named by
# MORVANE_WINE_PREFIX that the script did not make is used and never deleted; one it made (its
# marker inside) is made afresh; the default prefix is private to the run and removed after it;
# the display comes from Xvfb's -displayfd, so runs started together never pick the same one.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-env-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/bin"
cat >"$work/bin/wine" <<'STUB'
#!/usr/bin/env bash
echo "wine $*" >>"$STUB_LOG"
[ "${1:-}" = wineboot ] && mkdir -p "$WINEPREFIX/drive_c" && touch "$WINEPREFIX/system.reg"
exit 0
STUB
cat >"$work/bin/wineserver" <<'STUB'
#!/usr/bin/env bash
echo "wineserver $*" >>"$STUB_LOG"
exit 0
STUB
# Xvfb: only the -displayfd way is served; a display number of its own for every start.
cat >"$work/bin/Xvfb" <<'STUB'
#!/usr/bin/env bash
fd=
while [ $# -gt 0 ]; do
  [ "$1" = -displayfd ] && fd=$2
  shift
done
[ -n "$fd" ] || { echo "stub Xvfb: no -displayfd" >&2; exit 1; }
number=$((200 + $$ % 500))
echo "$number" >&"$fd"
echo "Xvfb :$number" >>"$STUB_LOG"
exec sleep 60
STUB
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# run_env LOG [VAR=VALUE...]: sources wine-env.sh in a shell of its own and prints what it set.
run_env() {
  local log=$1
  shift
  env STUB_LOG="$log" "$@" bash -c \
    'source "$0/scripts/wine-env.sh" >/dev/null && echo "DISPLAY=$DISPLAY" && echo "WINEPREFIX=$WINEPREFIX"' \
    "$root"
}

# A user's own folder: used as it is, never deleted, not even emptied.
mine="$work/my prefix"
mkdir -p "$mine"
echo precious >"$mine/keep.txt"
out=$(run_env "$work/log1" MORVANE_WINE_PREFIX="$mine") || fail "a user's prefix: wine-env failed"
grep -qx "WINEPREFIX=$mine" <<<"$out" || fail "a user's prefix: WINEPREFIX is not it: $out"
[ -f "$mine/keep.txt" ] || fail "a user's prefix: wine-env deleted a folder it did not make"
[ -f "$mine/system.reg" ] || fail "a user's prefix: wineboot did not run in it"
[ -e "$mine/.morvane-wine-prefix" ] && fail "a user's prefix: marked as the script's own"
out=$(run_env "$work/log1" MORVANE_WINE_PREFIX="$mine") || fail "a user's prefix again"
[ -f "$mine/keep.txt" ] || fail "a user's prefix: deleted on the second run"

# A folder the script makes: marked, then made afresh on the next run.
made="$work/made/prefix"
run_env "$work/log2" MORVANE_WINE_PREFIX="$made" >/dev/null || fail "a new prefix: wine-env failed"
[ -f "$made/.morvane-wine-prefix" ] || fail "a new prefix: no marker in the prefix it made"
touch "$made/leftover"
run_env "$work/log2" MORVANE_WINE_PREFIX="$made" >/dev/null || fail "a marked prefix: failed"
[ -e "$made/leftover" ] && fail "a marked prefix: not made afresh"
[ -f "$made/.morvane-wine-prefix" ] || fail "a marked prefix: marker lost"

# A file in place of the prefix: refused, left alone.
echo data >"$work/file"
run_env "$work/log3" MORVANE_WINE_PREFIX="$work/file" >/dev/null 2>&1 && fail "a file as prefix: accepted"
[ "$(cat "$work/file")" = data ] || fail "a file as prefix: changed"

# The default: a private prefix under build/, gone after the run; two runs side by side get
# different prefixes and displays.
run_env "$work/log4" >"$work/a" &
first=$!
run_env "$work/log5" >"$work/b" &
second=$!
wait "$first" || fail "default prefix: first run failed"
wait "$second" || fail "default prefix: second run failed"
prefix_a=$(sed -n 's/^WINEPREFIX=//p' "$work/a")
prefix_b=$(sed -n 's/^WINEPREFIX=//p' "$work/b")
display_a=$(sed -n 's/^DISPLAY=//p' "$work/a")
display_b=$(sed -n 's/^DISPLAY=//p' "$work/b")
case $prefix_a in "$root"/build/wine-prefix.*) ;; *) fail "default prefix not under build/: '$prefix_a'" ;; esac
[ "$prefix_a" != "$prefix_b" ] || fail "two runs share the prefix $prefix_a"
[ -n "$display_a" ] && [ "$display_a" != "$display_b" ] || fail "displays '$display_a' and '$display_b'"
[ -e "$prefix_a" ] && fail "default prefix $prefix_a left behind"
[ -e "$prefix_b" ] && fail "default prefix $prefix_b left behind"
grep -q '^Xvfb :' "$work/log4" || fail "Xvfb was not started the -displayfd way"

[ "$failures" = 0 ] && echo "PASS: wine-env.sh keeps others' folders, makes its own afresh, runs side by side"
exit "$failures"
