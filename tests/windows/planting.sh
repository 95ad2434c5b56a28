#!/usr/bin/env bash
# DLLs planted where a Windows player's game meets them: beside vostrik.exe and in the folder it is
# started from (a Downloads folder), under names SDL loads on demand and the names of the exe's
# imports that Windows does not know as its own. The game shows its title and plays on, and loads
# none of them. The control is the same game built without its one call that limits the library
# search: it must load them, or the test would prove nothing under wine. Also the exe's flags:
# ASLR with high-entropy addresses, and DEP.
#   planting.sh VOSTRIK_EXE OPEN_SEARCH_EXE PLANTED_DLL CONTENT_FOLDER
set -euo pipefail
exe=$1 open_search=$2 planted=$3 content=$4
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../shot_checks.sh"

# Loaded by SDL when it starts, looked for by name.
on_demand=(hid.dll XInput1_4.dll opengl32.dll)
# An import of the exe from outside Windows' known DLLs, delay-loaded so that only the restricted
# search looks for it. The stand-in has none of its functions, so the control stops at the first
# call into it. The other such import, version.dll, cannot be tried under wine: wine's own user32
# and setupapi import it before the game runs a line, where Windows takes the imports of those
# known DLLs from the system folder.
imports=(winmm.dll)
# Windows takes the first DLL of a name it finds along the search; wine prefers its own builtin
# copy of most system DLLs wherever the search finds another (of these names it took only hid.dll
# from beside the exe). Native first, in every run alike, is Windows' rule: a builtin is then
# loaded only where the search reaches wine's placeholder in the system folder.
overrides=$(IFS=,; echo "${on_demand[*]%.dll},${imports[*]%.dll}")=n,b

game=$work/game
mkdir -p "$game" "$work/downloads"
cp -r "$content" "$game/content"
cp "$exe" "$game/vostrik.exe"
cp "$open_search" "$game/open-search.exe"

# Plants NAMES... beside the exe and in the folder it is started from, in place of the last ones.
plant() {
  rm -f "$game"/*.dll "$work/downloads"/*.dll
  for name in "$@"; do cp "$planted" "$game/$name" && cp "$planted" "$work/downloads/$name"; done
}

# Starts PROGRAM from downloads/ and ends it once CONDITION holds (or it ends by itself, or a
# minute has passed); the planted DLLs write their paths to $work/LOG.
run() {
  local program=$1 log=$2 condition=$3
  cat >"$work/run.sh" <<RUN
#!/usr/bin/env bash
cd "$work/downloads"
VOSTRIK_PLANTED_LOG='Z:$work/$log' WINEDLLOVERRIDES='$overrides' bash "$here/wine-run" --fresh-server "$game/$program" 2>/dev/null &
pid=\$!
work=$work
. "$here/../shot_checks.sh"
shot() { import -window root "$work/\$1.png"; }
for _ in \$(seq 60); do
  sleep 1
  kill -0 "\$pid" 2>/dev/null || exit 0
  if $condition; then break; fi
done
kill "\$pid"
wait "\$pid" || true
RUN
  touch "$work/$log"
  timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/run.sh"
}
# How often the log names the DLL called NAME in the game's folder.
loaded() { grep -ci "\\\\game\\\\$2\$" "$work/$1" || true; }

# The game itself, with every name planted: it must reach its title, the logo in its place, and
# keep running two seconds more.
plant "${on_demand[@]}" "${imports[@]}"
run vostrik.exe restricted.log \
  'shot title && above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)" && sleep 2 && shot later'
check "the game showed its title with the DLLs planted" \
  '[ -f "$work/title.png" ] && above "$(mean title 518x177+381+80)" "$(mean title 518x177+381+400)"'
check "the game still ran two seconds later" '[ -f "$work/later.png" ] && above "$(mean later 1280x720+0+0)" 0.001'
check "no planted DLL was loaded" '[ ! -s "$work/restricted.log" ]'
cat "$work/restricted.log"

# The controls, each group of names while its game runs: the one SDL loads to make the window; the
# ones it loads when the controllers start, after the first picture, which a stand-in OpenGL would
# never let the game show; then the imports.
control() {
  local log=$1; shift
  plant "$@"
  run open-search.exe "$log" "[ \$(sort -u '$work/$log' | wc -l) -ge $# ]"
}
control open-window.log opengl32.dll
control open-controllers.log hid.dll XInput1_4.dll
control open-imports.log "${imports[@]}"
cat "$work"/open-*.log > "$work/controls.log"
echo "loaded in the controls:"
sort -u "$work/controls.log"
for name in "${on_demand[@]}" "${imports[@]}"; do
  check "control: $name loaded from beside the exe" '[ "$(loaded controls.log "$name")" -ge 1 ]'
done

# ASLR, its 64-bit addresses, and DEP; and every import left is one Windows knows as its own and
# always takes from its system folder.
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  check "the exe has $flag" 'grep -qw "$flag" <<<"$headers"'
done
known="advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32"
others=$(sed -n 's/^\s*DLL Name: \(.*\)\.dll$/\1/Ip' <<<"$headers" | tr 'A-Z' 'a-z' |
  while read -r name; do grep -qw "$name" <<<"$known" || echo "$name"; done)
check "the exe imports only known DLLs (others: ${others:-none})" '[ -z "$others" ]'
[ "$fail" = 0 ]
