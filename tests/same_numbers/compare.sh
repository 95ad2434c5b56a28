#!/usr/bin/env bash
# The seeded run printed by a cross build must be the desktop build's lines, byte for byte (once
# wine's CRLF line ends are taken off): the same sources play the same game on every platform,
# down to the last bit of every float.
#   compare.sh DESKTOP_BUILD_FOLDER RUNNER PROGRAM     (RUNNER: node, or tests/windows/wine-run)
set -euo pipefail
desktop=$(realpath "$1") runner=$2 program=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both read content/ from the desktop build's folder, their working directory; what they say
# about sound (neither has a device) is left out.
(cd "$desktop" && ./tests/vostrik_same_numbers) > "$work/desktop.txt" 2>/dev/null
(cd "$desktop" && "$runner" "$program") 2>/dev/null | tr -d '\r' > "$work/cross.txt"
lines=$(wc -l < "$work/desktop.txt")
[ "$lines" -gt 100 ] || { echo "FAIL: the desktop build printed only $lines lines"; exit 1; }
if cmp -s "$work/desktop.txt" "$work/cross.txt"; then
  echo "ok: the same $lines seconds of seeded play as on the desktop, alike to the last bit"
else
  echo "FAIL: $(basename "$program") prints other numbers than the desktop build; first differences:"
  diff "$work/desktop.txt" "$work/cross.txt" | head -n 20
  exit 1
fi
