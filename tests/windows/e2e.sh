#!/usr/bin/env bash
# Plays the Windows game under wine as a player who unpacked the zip would: into a folder whose
# name has non-ASCII letters and a space, started from another working directory. Checks from
# screenshots the title, the arena and the pause, and that Alt+F4 ends the game with status 0.
# Then the exe alone, as opened from inside the zip, started by another Windows program with no
# standard error, as Explorer starts it: with no content anywhere it shows its line in a message box
# and exits with status 1. Also what the zip holds: the game's licence, every text file as Notepad
# reads it, and the exe's copyright line.
# E2E_SHOTS=<folder> keeps the screenshots.   e2e.sh Vostrik-<version>-windows-x64.zip COPYRIGHT_HOLDERS
set -euo pipefail
zip_file=$(realpath "$1")
copyright=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

game="$work/Spiele Jörg"
mkdir -p "$game" "$work/elsewhere"
unzip -q "$zip_file" -d "$game"

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
# Each step's time, in the log whether or not the play runs to its end.
mark() { echo "$(date +%T) $*"; }
cd "$WORK/elsewhere"
# The prefix made or brought up to date first, on its own: wine shows a "being updated" box meanwhile,
# which must not pass for the game's first picture.
bash "$HERE/wine-run" --fresh-server cmd.exe /c exit >/dev/null 2>&1
mark "wine prefix ready"
bash "$HERE/wine-run" --fresh-server "$GAME/Vostrik/vostrik.exe" 2>"$WORK/stderr" &
pid=$!
work=$WORK
. "$HERE/../shot_checks.sh"
shot() { import -window root "$WORK/$1.png"; }
# With no window manager the keyboard follows the pointer, and wine takes keys only into a window
# it was told has the focus, which its own start does not always do: the game's window is given
# the focus before each key.
press() {
  local window
  window=$(xdotool search --onlyvisible --name '^Vostrik$' 2>/dev/null | head -n 1)
  if [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
    # wine reads the focus from its event queue: a moment for it to arrive before the key does
    xdotool windowfocus --sync "$window"
    sleep 0.5
  fi
  xdotool key "$1"
}
# Wine starts far slower than the game itself, the more so on a busy machine: each picture is
# waited for, up to a limit, rather than timed. A wait that runs out ends the play. Under wine's
# software drawing a frame may last over a second, which the game takes for the player away, and a
# key pressed in it is dropped as unseen: the key is pressed again, as a player would, when the
# picture it asks for has not come after several tries (a key that was taken shows at once).
until_shown() {
  local name=$1 condition=$2 key=${3:-}
  for try in $(seq 90); do
    shot "$name"
    if eval "$condition"; then mark "$name shown"; return 0; fi
    kill -0 "$pid" 2>/dev/null || { mark "the game ended before $name"; exit 1; }
    if [ -n "$key" ] && [ $((try % 6)) = 0 ]; then mark "$key again for $name"; press "$key"; fi
    sleep 1
  done
  mark "no $name"
  kill "$pid"
  exit 1
}
# The title once the logo is drawn over the stars.
until_shown title 'above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"'
sleep 1
shot title
press Return
# Start taken once the title fades to white or the ring is there; in play once the time runs too.
until_shown start '[ "$(pixel start 990,360)" = FFFFFF ] || above "$(mean start 1280x720+0+0)" 0.5' Return
# A frame of over a second pauses the arena, as the player's absence does; Start plays on.
until_shown arena '[ "$(pixel arena 990,360)" = FFFFFF ] && sleep 1.5 && shot arena-later &&
                   [ "$(timer arena)" != "$(timer arena-later)" ]' Return
press Return
# Paused once the time stands still over a second and a half and the arena has been darkened.
until_shown paused 'sleep 1.5; shot paused-later; [ "$(timer paused)" = "$(timer paused-later)" ] &&
                    above "$(mean arena 1280x720+0+0)" "$(mean paused-later 1280x720+0+0)"' Return
press alt+F4
wait "$pid"
echo $? >"$WORK/status"
mark "the game closed"

# wine's start waits for the game and returns its status; the box's text is on wine's msgbox
# channel. Return closes the box.
mkdir "$WORK/alone"
cp "$GAME/Vostrik/vostrik.exe" "$WORK/alone/"
cd "$WORK/alone"
WINEDEBUG=+msgbox bash "$HERE/wine-run" --fresh-server start /wait /unix "$WORK/alone/vostrik.exe" \
  >/dev/null 2>"$WORK/alone.trace" &
pid=$!
for _ in $(seq 60); do
  grep -q MSGBOX_OnInit "$WORK/alone.trace" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
mark "alone: the box shown"
press Return
wait "$pid"
echo $? >"$WORK/alone.status"
mark "alone: ended"
PLAY
chmod +x "$work/play.sh"

# The checks below say what a play that stopped short missed.
WORK=$work HERE=$here GAME=$game timeout 360 xvfb-run -a -s "-screen 0 1280x720x24" "$work/play.sh" ||
  echo "the play stopped short (status $?)"

. "$here/../shot_checks.sh"
check "exit status 0 on Alt+F4" '[ "$(cat "$work/status" 2>/dev/null)" = 0 ]'
# Wine's own line when the display closes after the game is not the game's.
check "nothing on standard error (every content file found)" \
  '! grep -v "^X connection to .* broken" "$work/stderr"'
check "stars on the title" 'above "$(mean title 1280x720+0+0)" 0.001'
check "the logo in its place" 'above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"'
check "the ring's right edge" '[ "$(pixel arena 990,360)" = FFFFFF ]'
check "the ring's top edge" '[ "$(pixel arena 640,10)" = FFFFFF ]'
check "the player at the centre" 'above "$(mean arena 24x24+628+348)" 0.2'
# The survival time at the top right runs in play and stands still in the darkened pause.
check "the time runs in the arena" '[ "$(timer arena)" != "$(timer arena-later)" ]'
check "the time stands still in the pause" '[ "$(timer paused)" = "$(timer paused-later)" ]'
check "the pause darkens the arena" 'above "$(mean arena 1280x720+0+0)" "$(mean paused-later 1280x720+0+0)"'

grep MSGBOX_OnInit "$work/alone.trace" || true
check "alone, without content: exit status 1" '[ "$(cat "$work/alone.status" 2>/dev/null)" = 1 ]'
# wine writes the box's text with its backslashes doubled; read with slashes.
box_text() { grep -F MSGBOX_OnInit "$work/alone.trace" | sed 's|\\\\|/|g'; }
check "alone, without content: one message box with the line naming where it looked" \
  '[ "$(grep -c MSGBOX_OnInit "$work/alone.trace")" = 1 ] &&
   box_text | grep -qF "L\"Vostrik cannot start: no content folder in Z:$work/alone/content or "'

top="$game/Vostrik"
check "the game's own licence, under its holders" \
  'grep -qF "Copyright (C) $copyright" "$top/licenses/Vostrik.txt" &&
   grep -qF "This notice may not be removed or altered from any source distribution." "$top/licenses/Vostrik.txt"'
# Notepad before Windows 10 reads a text without a byte-order mark in the ANSI code page, and one
# without CRLF as a single line.
for text in "$top"/*.txt "$top"/licenses/*.txt; do
  check "${text#"$top/"}: UTF-8 with a byte-order mark and CRLF line ends" \
    '[ "$(head -c 3 "$text" | od -An -tx1 | tr -d " ")" = efbbbf ] && iconv -f UTF-8 -t UTF-8 "$text" >/dev/null &&
     awk "!/\r\$/ { bare = 1 } END { exit bare }" "$text"'
done
check "the exe's copyright line names the holders" \
  '[ "$(strings -el "$top/vostrik.exe" | grep -A1 -x LegalCopyright | tail -n 1)" = "Copyright (C) $copyright" ]'

if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/; fi
[ "$fail" = 0 ]
