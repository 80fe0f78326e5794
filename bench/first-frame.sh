#!/bin/sh
# Whole-program figures: from process start to the first drawn frame and exit (start-up, fonts
# and profile, the scene built, one frame drawn, shutdown), the mean of RUNS runs in ms:
#   headless (drawn offscreen at 1080 x 1920): the start-up scene, Level1, the widget gallery;
#   a window on SDL's offscreen video driver; a window under Xvfb when xvfb-run is installed.
#   bench/first-frame.sh [build/release/pinrise] [RUNS]
set -eu
game=${1:-build/release/pinrise}
runs=${2:-20}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

mean_ms() {  # command words...: runs them RUNS times after one warm-up run
  "$@" >/dev/null 2>&1 || true
  start=$(date +%s%N)
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$@" >/dev/null 2>&1 || true
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}

p="--profile $profile/p.sqlite --frames 1"
echo "first drawn frame, headless, start-up scene: $(mean_ms "$game" --headless $p) ms (mean of $runs runs)"
echo "first drawn frame, headless, --scene Level1: $(mean_ms "$game" --headless --scene Level1 $p) ms"
echo "first drawn frame, headless, --scene SampleScene: $(mean_ms "$game" --headless --scene SampleScene $p) ms"
echo "first drawn frame, window (SDL offscreen video): $(SDL_VIDEODRIVER=offscreen PINRISE_AUDIO=null mean_ms "$game" $p) ms"
if command -v xvfb-run >/dev/null 2>&1; then
  export game runs p
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    start=$(date +%s%N); i=0
    PINRISE_AUDIO=null "$game" $p >/dev/null 2>&1 || true
    start=$(date +%s%N)
    while [ "$i" -lt "$runs" ]; do PINRISE_AUDIO=null "$game" $p >/dev/null 2>&1 || true; i=$((i + 1)); done
    end=$(date +%s%N)
    echo "first drawn frame, window under Xvfb: $(( (end - start) / runs / 1000000 )) ms"'
fi
