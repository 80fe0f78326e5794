#!/bin/sh
# Whole-program figure: from process start to the first drawn frame of the widget gallery,
# headless (start-up, font and profile loading, the scene build, one frame drawn at 1080 x 1920,
# shutdown). Prints the mean of RUNS runs in milliseconds.
#   bench/first-frame.sh [build/release/pinrise] [RUNS]
set -eu
game=${1:-build/release/pinrise}
runs=${2:-20}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$game" --headless --scene SampleScene --frames 1 --profile "$profile/p.sqlite" >/dev/null 2>&1  # warm the file cache
start=$(date +%s%N)
i=0
while [ "$i" -lt "$runs" ]; do
  "$game" --headless --scene SampleScene --frames 1 --profile "$profile/p.sqlite" >/dev/null 2>&1
  i=$((i + 1))
done
end=$(date +%s%N)
echo "first drawn frame of SampleScene, headless: $(( (end - start) / runs / 1000000 )) ms (mean of $runs runs)"
