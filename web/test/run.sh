#!/usr/bin/env bash
# make test-web: the browser build checked in headless Chromium, the culture texts of the browser
# build compared with the desktop's, and the download's size. Run after `make web`.
#   web/test/run.sh [BUILD_DIR]     (default build/web; SHOTS=dir writes the two screenshots there)
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${1:-build/web}
obj=build/web-obj
status=0

echo "== culture texts: browser build against desktop build"
cmake --preset release >/dev/null
cmake --build --preset release --target culture_texts -j "${JOBS:-4}" >/dev/null
./build/release/culture_texts >build/culture-desktop.txt
node --no-experimental-fetch "$obj/culture_texts.js" >build/culture-web.txt
if diff -u build/culture-desktop.txt build/culture-web.txt; then
  echo "ok   the same $(wc -l <build/culture-desktop.txt) lines of numbers and dates in seven languages"
else
  echo "FAIL the browser build writes numbers or dates otherwise (diff above)"; status=1
fi

echo "== the download"
total=0
for f in index.html pinrise.js pinrise.wasm pinrise.data; do
  size=$(gzip -9c "$web/$f" | wc -c)
  total=$((total + size))
  printf '     %-14s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$web/$f")" "$size"
done
limit=$((12 * 1024 * 1024))
if [[ $total -le $limit ]]; then echo "ok   $total bytes gzipped in all (at most $limit)"; else echo "FAIL $total bytes gzipped (more than $limit)"; status=1; fi

echo "== in headless Chromium"
node --experimental-websocket web/test/browser-test.js "$web" ${SHOTS:+"$SHOTS"} || status=1
exit $status
