#!/usr/bin/env bash
# Every option of every script answers a missing or bad value with a clear message (naming the
# script and the option) and a non-zero exit status, before doing any work.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
cases=0

# expect_refusal DESCRIPTION MESSAGE_PART COMMAND...
expect_refusal() {
  local what=$1 message=$2 output status
  shift 2
  cases=$((cases + 1))
  output=$(cd "$root" && timeout 20 "$@" 2>&1 </dev/null)
  status=$?
  if [ "$status" = 0 ] || [ "$status" = 124 ]; then
    echo "FAIL: $what: exit status $status (a refusal was expected)"
    failures=$((failures + 1))
  elif ! grep -qF -- "$message" <<<"$output"; then
    echo "FAIL: $what: the message does not say '$message':"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

e2e=tests/e2e_linux/play_beside_chromium.sh
expect_refusal "run.sh --games" "run.sh: --games needs a value" bash scripts/run.sh --games
expect_refusal "run.sh --seed" "run.sh: --seed needs a value" bash scripts/run.sh --seed
expect_refusal "run.sh --games --seed 2" "run.sh: --games needs a value" \
  bash scripts/run.sh --games --seed 2
expect_refusal "run.sh --games x" "run.sh: --games needs a whole number from 1 to 1000, not 'x'" \
  bash scripts/run.sh --games x
expect_refusal "run.sh --games 0" "not '0'" bash scripts/run.sh --games 0
expect_refusal "run.sh --games 5000" "not '5000'" bash scripts/run.sh --games 5000
expect_refusal "run.sh --seed -1" "run.sh: --seed needs a whole number, not '-1'" bash scripts/run.sh --seed -1
expect_refusal "run.sh --seed 1.5" "run.sh: --seed needs a whole number, not '1.5'" \
  bash scripts/run.sh --seed 1.5
expect_refusal "run.sh --gamez" "run.sh: unknown option --gamez" bash scripts/run.sh --gamez 3

expect_refusal "with-xvfb.sh --size" "with-xvfb.sh: --size needs WIDTHxHEIGHTxDEPTH" \
  bash scripts/with-xvfb.sh --size
expect_refusal "with-xvfb.sh --size 1600x1000" "not '1600x1000'" \
  bash scripts/with-xvfb.sh --size 1600x1000 -- true
expect_refusal "with-xvfb.sh --xvfb-arg" "with-xvfb.sh: --xvfb-arg needs" \
  bash scripts/with-xvfb.sh --xvfb-arg
expect_refusal "with-xvfb.sh --bogus" "with-xvfb.sh: unknown option --bogus" \
  bash scripts/with-xvfb.sh --bogus -- true
expect_refusal "with-xvfb.sh without a command" "usage: with-xvfb.sh" bash scripts/with-xvfb.sh --wm
expect_refusal "with-xvfb.sh --monitors" "with-xvfb.sh: --monitors needs a layout" \
  bash scripts/with-xvfb.sh --monitors
# A bad layout is refused before the display starts: the command never runs.
for layout in "1920x1080+1280+0*,1280x1024" "1920x1080+0+0*,1280x1024+100+0" \
  "1920x1080+0+0*,1280x1024+1920+0*" "1920x1080+10+0" "1920x1080+0+0,,1280x1024+1920+0"; do
  expect_refusal "with-xvfb.sh --monitors $layout" "with-xvfb.sh: --monitors: the monitor" \
    bash scripts/with-xvfb.sh --monitors "$layout" -- bash -c 'echo the command ran; exit 0'
done
expect_refusal "with-xvfb.sh --size with --monitors" "--size and --monitors do not go together" \
  bash scripts/with-xvfb.sh --size 800x600x24 --monitors 1920x1080+0+0 -- true
expect_refusal "test-linux-desktop.sh --monitors" "test-linux-desktop.sh: --monitors: the monitor" \
  bash scripts/test-linux-desktop.sh --monitors 1920x1080 --monitor 1
expect_refusal "test-linux-desktop.sh --monitor alone" "go with --monitors" \
  bash scripts/test-linux-desktop.sh --monitor 2
expect_refusal "wine-env.sh MORVANE_WINE_MONITORS" "wine-env: MORVANE_WINE_MONITORS: the monitor" \
  env MORVANE_WINE_MONITORS=1920x1080+0+0*,640x480+1920+0* bash -c 'source scripts/wine-env.sh'

for option in --build --page --out --games --seed --overlay-every --copy-screenshot --timeout \
  --morvane --engine --window --monitor --move-to-monitor; do
  expect_refusal "$e2e $option" "play_beside_chromium.sh: $option needs a value" bash "$e2e" "$option"
done
expect_refusal "$e2e --games x" "play_beside_chromium.sh: --games needs a whole number, not 'x'" \
  bash "$e2e" --build b --page p --out o --games x
expect_refusal "$e2e --games 0" "--games needs a whole number from 1" \
  bash "$e2e" --build b --page p --out o --games 0
expect_refusal "$e2e --timeout 1e3" "--timeout needs a whole number, not '1e3'" \
  bash "$e2e" --build b --page p --out o --timeout 1e3
expect_refusal "$e2e --engine fast" "play_beside_chromium.sh: --engine takes classic or strong, not 'fast'" \
  env DISPLAY=:999 bash "$e2e" --build b --page p --out o --engine fast
expect_refusal "$e2e --window 12" "play_beside_chromium.sh: --window needs WxH+X+Y, not 12" \
  env DISPLAY=:999 bash "$e2e" --build b --page p --out o --window 12
expect_refusal "$e2e without --page" "play_beside_chromium.sh: --page is needed" \
  bash "$e2e" --build b --out o
expect_refusal "$e2e --zoom" "play_beside_chromium.sh: unknown option --zoom" bash "$e2e" --zoom

expect_refusal "test-linux-desktop.sh --games" "test-linux-desktop.sh: unknown option --games" \
  bash scripts/test-linux-desktop.sh --games 3
expect_refusal "MORVANE_E2E_GAMES=x" "MORVANE_E2E_GAMES needs a whole number from 1, not 'x'" \
  env MORVANE_E2E_GAMES=x bash scripts/test-linux-desktop.sh
expect_refusal "refresh-screenshots.sh --now" "refresh-screenshots.sh: takes no options" \
  bash scripts/refresh-screenshots.sh --now
expect_refusal "test-windows.sh --fast" "test-windows.sh: takes no options" \
  bash scripts/test-windows.sh --fast
expect_refusal "MORVANE_JOBS=many" "MORVANE_JOBS needs a whole number from 1, not 'many'" \
  env MORVANE_JOBS=many bash scripts/test-windows.sh
expect_refusal "test.sh --quick" "test.sh: takes no options" bash scripts/test.sh --quick
expect_refusal "install-deps.sh -y" "install-deps.sh: takes no options" bash scripts/install-deps.sh -y
expect_refusal "build-web.sh --out" "build-web.sh: takes one build folder at most" \
  bash scripts/build-web.sh --out
expect_refusal "build-web.sh a b" "build-web.sh: takes one build folder at most" \
  bash scripts/build-web.sh a b
expect_refusal "MORVANE_WINE_SCREEN=big" "MORVANE_WINE_SCREEN needs WIDTHxHEIGHTxDEPTH" \
  env MORVANE_WINE_SCREEN=big bash -c 'source scripts/wine-env.sh'

expect_refusal "test-linux-install.sh --keep" "test-linux-install.sh: takes no options" \
  bash scripts/test-linux-install.sh --keep
expect_refusal "test-windows-install.sh --keep" "test-windows-install.sh: takes no options" \
  bash scripts/test-windows-install.sh --keep
expect_refusal "installer-screenshots.sh x" "installer-screenshots.sh: takes no options" \
  bash scripts/installer-screenshots.sh x
expect_refusal "package.sh --both" "package.sh: unknown option --both" bash scripts/package.sh --both
expect_refusal "package.sh two options" "package.sh: one option at most" \
  bash scripts/package.sh --linux-only --windows-only
expect_refusal "run-stages.sh --jobs" "run-stages.sh: --jobs needs a number" \
  bash scripts/run-stages.sh --jobs
expect_refusal "run-stages.sh --logs" "run-stages.sh: --logs needs a folder" \
  bash scripts/run-stages.sh --logs
expect_refusal "run-stages.sh --jobs x" "run-stages.sh: --jobs takes a whole number" \
  bash scripts/run-stages.sh --jobs x true

expect_refusal "run-windows-desktop-test.sh" "run-windows-desktop-test.sh: needs a NAME and a GTEST_FILTER" \
  bash scripts/run-windows-desktop-test.sh faults
expect_refusal "run-windows-desktop-test.sh bad name" "NAME takes letters, digits, - and _ only" \
  bash scripts/run-windows-desktop-test.sh ../x 'A.*'
for option in --browser --scale --scale-by; do
  expect_refusal "test-linux-desktop.sh $option" "test-linux-desktop.sh: $option needs a value" \
    bash scripts/test-linux-desktop.sh "$option"
done
expect_refusal "test-windows-scale.sh 150" "test-windows-scale.sh: takes no options" \
  bash scripts/test-windows-scale.sh 150
for stage in test-windows-faults.sh test-windows-geometry.sh test-linux-desktop-faults.sh; do
  expect_refusal "$stage --x" "$stage: takes no options" bash "scripts/$stage" --x
done

# Wayland outputs: a layout a compositor cannot make is refused before it starts.
ww=scripts/with-wayland.sh
expect_refusal "with-wayland.sh --outputs" "with-wayland.sh: --outputs needs WIDTHxHEIGHT@SCALE+X+Y" \
  bash "$ww" --outputs
expect_refusal "with-wayland.sh --outputs without a scale" \
  "--outputs needs WIDTHxHEIGHT@SCALE+X+Y for each output, not '1280x1024+0+0'" \
  bash "$ww" --outputs 1280x1024+0+0 -- true
expect_refusal "with-wayland.sh --outputs empty entry" "with-wayland.sh: --outputs has an empty entry" \
  bash "$ww" --outputs 1280x1024@1+0+0, -- true
expect_refusal "with-wayland.sh --outputs scale 5" "output 1 has scale 5: the scale must be from 1 to 4" \
  bash "$ww" --outputs 1280x1024@5+0+0 -- true
expect_refusal "with-wayland.sh --outputs overlapping" "outputs 1 and 2 overlap" \
  bash "$ww" --outputs 1280x1024@1+0+0,2560x1440@2+1000+0 -- true
expect_refusal "with-wayland.sh kwin mixed scales" "kwin gives every output one size and one scale" \
  bash "$ww" --compositor kwin --outputs 1280x1024@1+0+0,2560x1440@2+1280+0 -- true
expect_refusal "with-wayland.sh gnome scale 2" "gnome here runs every virtual monitor at scale 1" \
  bash "$ww" --compositor gnome --outputs 1280x1024@1+0+0,2560x1440@2+1280+0 -- true
expect_refusal "with-wayland.sh gnome placed apart" "gnome places its outputs side by side from 0,0" \
  bash "$ww" --compositor gnome --outputs 1280x1024@1+0+0,1280x1024@1+1300+0 -- true
expect_refusal "with-wayland.sh --size with --outputs" "--size and --outputs exclude each other" \
  bash "$ww" --size 800x600 --outputs 1280x1024@1+0+0 -- true
expect_refusal "test-linux-wayland.sh --outputs" "test-linux-wayland.sh: --outputs needs a value" \
  bash scripts/test-linux-wayland.sh --outputs
for option in --wayland-monitor --wayland-move-to; do
  expect_refusal "$e2e $option" "play_beside_chromium.sh: $option needs a value" bash "$e2e" "$option"
done
expect_refusal "$e2e --wayland-monitor on X" "--wayland-monitor and --wayland-move-to need a Wayland desktop" \
  env DISPLAY=:999 bash "$e2e" --build b --page p --out o --wayland-monitor 2

if [ "$failures" = 0 ]; then
  echo "PASS: $cases refusals, each with a clear message"
fi
exit "$failures"
