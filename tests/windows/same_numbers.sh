#!/usr/bin/env bash
# The seeded run printed by the Windows build under wine must be the desktop build's lines, byte
# for byte once wine's CRLF line ends are taken off.
#   same_numbers.sh SAME_NUMBERS.exe DESKTOP_BUILD_FOLDER
set -euo pipefail
exe=$(realpath "$1") desktop=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both read content/ from the desktop build's folder, their working directory.
(cd "$desktop" && ./tests/vostrik_same_numbers) > "$work/desktop.txt"
(cd "$desktop" && bash "$here/wine-run" "$exe") | tr -d '\r' > "$work/windows.txt"
lines=$(wc -l < "$work/desktop.txt")
[ "$lines" -gt 100 ] || { echo "FAIL: the desktop build printed only $lines lines"; exit 1; }
if cmp -s "$work/desktop.txt" "$work/windows.txt"; then
  echo "ok: the same $lines lines under wine as on the desktop"
else
  echo "FAIL: the Windows build's numbers differ from the desktop build's"
  diff "$work/desktop.txt" "$work/windows.txt" | head -n 20
  exit 1
fi
