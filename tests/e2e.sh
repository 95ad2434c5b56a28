#!/usr/bin/env bash
# Plays the real binary as a player would, on a virtual display with SDL's dummy audio driver:
# the title, Return into the arena, the window unmapped for several seconds while steering and
# mapped again, Return out of the pause, steering and a charge, then SIGTERM. Checks from screenshots
# what a player would see, that the game exits with status 0, and that it printed nothing (every
# content file loaded). With a window class given, also checks that the window carries it and
# an icon, as the desktop needs to group the window with its launcher and show it.
# Usage: e2e.sh <path to vostrik> <working directory> [window class]
set -euo pipefail
binary=$1
build=$2
wm_class=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
cd "$BUILD"
SDL_AUDIODRIVER=dummy "$BINARY" 2>"$WORK/stderr" &
pid=$!
shot() { import -window root "$WORK/$1.png"; }
# The title's pictures are timed from its window's appearance, which a busy machine may delay by
# seconds; the logo then slides in over a second.
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 2.5
shot title
xprop -id "$window" WM_CLASS _NET_WM_ICON >"$WORK/props" 2>&1
xdotool mousemove 640 360
xdotool key Return
sleep 2.5
shot arena
# Away: unmapped while steering, for longer than the clock has run; back, the arena waits paused
# until Return.
xdotool keydown Up
sleep 0.2
xdotool windowunmap --sync "$window"
sleep 9
xdotool windowmap --sync "$window"
xdotool keyup Up
sleep 0.5
shot back
xdotool key Return
xdotool keydown Left
sleep 0.25
xdotool key space
xdotool keyup Left
sleep 0.1
shot moved
kill -TERM "$pid"
wait "$pid"
echo $? >"$WORK/status"
PLAY
chmod +x "$work/play.sh"

BUILD=$build BINARY=$binary WORK=$work \
  timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$work/play.sh"

. "$(dirname "$0")/shot_checks.sh"

check "exit status 0" '[ "$(cat "$work/status")" = 0 ]'
check "nothing on standard error" '[ ! -s "$work/stderr" ] || { cat "$work/stderr"; false; }'
check "stars on the title" 'above "$(mean title 1280x720+0+0)" 0.001'
check "the logo in its place" 'above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"'
check "the ring's right edge" '[ "$(pixel arena 990,360)" = FFFFFF ]'
check "the ring's top edge" '[ "$(pixel arena 640,10)" = FFFFFF ]'
check "the player at the centre" 'above "$(mean arena 24x24+628+348)" 0.2'
check "the player has left the centre" 'above "$(mean arena 24x24+628+348)" "$(mean moved 24x24+628+348)"'
check "back from away: the arena is paused" 'above "$(white back 48x16+616+352)" 0.15'
for life in 0 1 2; do
  check "back from away: life icon $((life + 1))" 'above "$(mean back 32x32+$((32 * life))+0)" 0.05'
done
# Had the time away been played, the clock would be past ten seconds: a fifth character.
check "back from away: the clock stood still" \
  'above "$(mean back 32x16+1248+0)" 0.02 && ! above "$(mean back 8x16+1240+0)" 0.005'
if [ -n "$wm_class" ]; then
  check "the window's class is $wm_class" 'grep -qx "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" "$work/props"'
  check "the window has an icon" 'grep -Eq "^_NET_WM_ICON\(CARDINAL\) =[[:space:]]*Icon \(" "$work/props"'
fi

# E2E_SHOTS=<folder> keeps the screenshots to look at.
if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/; fi
[ "$fail" = 0 ]
