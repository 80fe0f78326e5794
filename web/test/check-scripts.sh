#!/usr/bin/env bash
# The page's own scripts parse: its inline script, the script run before the game, and the
# browser check's driver. Needs node only, not the browser build, so make test runs it.
set -euo pipefail
web="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The page's inline script: what lies between its <script> and </script> lines.
sed -n '/^<script>$/,/^<\/script>$/p' "$web/index.html" | sed '1d;$d' > "$tmp/inline.js"
[ -s "$tmp/inline.js" ] || { echo "web/index.html: no inline script found"; exit 1; }
for f in "$tmp/inline.js" "$web/pre.js" "$web"/test/*.js; do
  node --check "$f" || { echo "${f/#$tmp\/inline.js/web/index.html (inline script)}: does not parse"; exit 1; }
done
echo "the page's scripts parse"
