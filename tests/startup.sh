#!/usr/bin/env bash
# The real binary started where it cannot show itself or make a sound, as a player might start it
# over a remote shell: with no display, or an unknown video driver, it says in one line what failed
# and exits with status 1 at once; with an unknown sound driver it says once that it runs without
# sound, then plays on silently (on a virtual display) and exits with 0 when asked to. Copied alone
# to a folder where no content folder is anywhere it looks, it says where it looked and exits with
# status 1; given an empty content folder it plays on and names the files it misses.
# Usage: startup.sh <path to vostrik> <working directory>
set -uo pipefail
binary=$1
build=$2
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
cd "$build" || exit 1

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
lines() { wc -l <"$work/$1"; }

# A failed start exits by itself: the timeout only stops a game that ran on unseen. An empty
# runtime folder of its own: no Wayland socket is found there, and the Wayland library finds no
# cause to complain.
mkdir -m 700 "$work/run"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy \
  timeout 20 "$binary" 2>"$work/no-display"
echo $? >"$work/no-display.status"
SDL_VIDEODRIVER=nonesuch SDL_AUDIODRIVER=dummy timeout 20 "$binary" 2>"$work/bad-video"
echo $? >"$work/bad-video.status"

# The binary alone in prefix/games, started from an empty folder: neither there, nor beside it, nor
# in the installed folder prefix/share/games/vostrik is there a content folder.
mkdir -p "$work/prefix/games" "$work/empty"
cp "$binary" "$work/prefix/games/vostrik"
(cd "$work/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 20 "$work/prefix/games/vostrik" \
   2>"$work/no-content"; echo $? >"$work/no-content.status")
# The same with an empty content folder beside it: it runs on (until the time limit) without its files.
mkdir "$work/prefix/games/content"
(cd "$work/empty" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 5 "$work/prefix/games/vostrik" \
   2>"$work/empty-content"; echo $? >"$work/empty-content.status")

cat >"$work/no-sound.sh" <<'PLAY'
#!/usr/bin/env bash
SDL_AUDIODRIVER=nonesuch "$BINARY" 2>"$WORK/no-sound" &
pid=$!
# Timed from the window's appearance, which a busy machine may delay by seconds.
timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 2
import -window root "$WORK/no-sound.png"
kill -TERM "$pid"
wait "$pid"
echo $? >"$WORK/no-sound.status"
PLAY
BINARY=$binary WORK=$work timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/no-sound.sh"

for f in no-display bad-video no-sound no-content empty-content; do echo "$f (status $(cat "$work/$f.status")):"; cat "$work/$f"; done
check "no display: exit status 1" '[ "$(cat "$work/no-display.status")" = 1 ]'
check "no display: one line naming it" \
  '[ "$(lines no-display)" = 1 ] && grep -q "^Vostrik cannot start: no display (.*offscreen.*)$" "$work/no-display"'
check "unknown video driver: exit status 1" '[ "$(cat "$work/bad-video.status")" = 1 ]'
check "unknown video driver: one line with SDL's reason" \
  '[ "$(lines bad-video)" = 1 ] && grep -qx "Vostrik cannot start: the video system did not start: nonesuch not available" "$work/bad-video"'
check "unknown sound driver: the game ran and exited with status 0" '[ "$(cat "$work/no-sound.status")" = 0 ]'
check "unknown sound driver: one line, none per sound file" \
  '[ "$(lines no-sound)" = 1 ] && grep -q "^No usable sound device (.*nonesuch.*): the game runs without sound[.]$" "$work/no-sound"'
check "unknown sound driver: the title shows" \
  'awk -v m="$(convert "$work/no-sound.png" -colorspace Gray -format "%[fx:mean]" info:)" "BEGIN { exit !(m > 0.001) }"'
check "no content folder: exit status 1" '[ "$(cat "$work/no-content.status")" = 1 ]'
check "no content folder: one line naming each place looked in" \
  '[ "$(lines no-content)" = 1 ] && [ "$(cat "$work/no-content")" = "Vostrik cannot start: no content folder in $work/empty/content, $work/prefix/games/content or $work/prefix/share/games/vostrik/content" ]'
check "an empty content folder: the game ran on" '[ "$(cat "$work/empty-content.status")" = 124 ]'
check "an empty content folder: the missing files named" \
  'grep -q "^Unable to load title.png: " "$work/empty-content" && grep -q "^Couldn.t load music content/turnon.ogg: " "$work/empty-content"'
[ "$fail" = 0 ]
