#!/usr/bin/env bash
# The arm64 package's game as a player of an arm64 machine starts it: unpacked (never installed)
# and started from an unrelated folder, here under qemu-aarch64-static with Debian's arm64
# libraries, on a virtual display with SDL's dummy audio driver. Checks from a screenshot that it
# draws its title, the starfield and the logo in its place, then that SIGTERM ends it with status
# 0 and that it printed nothing (every content file loaded). Under emulation the start takes some
# seconds and a frame a good part of one, so the logo is waited for, up to a limit, rather than
# timed.
# E2E_SHOTS=<folder> keeps the screenshot.
#   title.sh vostrik_<version>_arm64.deb ARM64_LIBRARIES_ROOT
set -euo pipefail
deb=$(realpath "$1")
libraries=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -u
cd "$WORK/elsewhere"
SDL_AUDIODRIVER=dummy qemu-aarch64-static -L "$LIBRARIES" "$WORK/root/usr/games/vostrik" 2>"$WORK/stderr" &
pid=$!
work=$WORK
. "$HERE/../shot_checks.sh"
timeout 60 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
# The logo slides in over a second of the title's time: once it shows, two seconds more for it to
# settle before the screenshot that is checked.
for try in $(seq 60); do
  import -window root "$WORK/title.png"
  if above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"; then
    sleep 2
    import -window root "$WORK/title.png"
    echo "the title after $try screenshots"
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -TERM "$pid"
wait "$pid"
echo $? >"$WORK/status"
PLAY
chmod +x "$work/play.sh"

HERE=$here WORK=$work LIBRARIES=$libraries timeout 150 xvfb-run -a -s "-screen 0 1280x720x24" "$work/play.sh"

. "$here/../shot_checks.sh"
check "exit status 0" '[ "$(cat "$work/status")" = 0 ]'
check "nothing on standard error" '[ ! -s "$work/stderr" ] || { cat "$work/stderr"; false; }'
check "stars on the title" 'above "$(mean title 1280x720+0+0)" 0.001'
check "the logo in its place" 'above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"'
if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work/title.png" "$E2E_SHOTS"/; fi
[ "$fail" = 0 ]
