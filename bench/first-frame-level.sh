#!/bin/sh
# Whole-program figure: from process start to the first drawn frame of Level1 started directly,
# headless at 1080 x 1920, with the large pictures kept on disk from an earlier run (warm) and
# with an empty picture cache (cold: rasterized, then kept). Prints the median of RUNS runs.
#   bench/first-frame-level.sh [build/release/pinrise] [RUNS]
set -eu
game=${1:-build/release/pinrise}
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
once() {
  start=$(date +%s%N)
  XDG_CACHE_HOME=$1 "$game" --headless --scene Level1 --frames 1 --profile "$work/p.sqlite" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
mkdir -p "$work/warm"
once "$work/warm" >/dev/null  # fills the picture cache and the file cache
warm=$(i=0; while [ "$i" -lt "$runs" ]; do once "$work/warm"; i=$((i + 1)); done | median)
cold=$(i=0; while [ "$i" -lt "$runs" ]; do rm -rf "$work/cold"; mkdir "$work/cold"; once "$work/cold"; i=$((i + 1)); done | median)
echo "first drawn frame of Level1, headless: ${warm} ms with the pictures kept on disk, ${cold} ms without (median of $runs runs)"
