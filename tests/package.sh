#!/usr/bin/env bash
# The Debian package as a user gets it, unpacked into a scratch folder and never installed.
#   package.sh validate <deb>   lintian (no error, no hardening tag), hardening-check of the binary,
#                               the desktop entry, the metainfo, the manual page
#   package.sh play <deb>       the unpacked game started from an unrelated folder, directly and
#                               through the desktop entry's Exec line, as tests/e2e.sh plays it
set -euo pipefail
mode=$1
deb=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$(echo "$root"/usr/share/applications/*.desktop)

case $mode in
validate)
  fail=0
  run() {
    echo "== $*"
    if ! "$@"; then echo "FAIL: $1"; fail=1; fi
  }
  # lintian refuses nothing as root but says so on standard error. Its informational tags are
  # shown too: the hardening ones (no immediate binding, no fortified functions) are among them,
  # and none may appear.
  echo "== lintian --display-info"
  lintian_out=$(lintian --fail-on error --display-info --info "$deb") || { echo "FAIL: lintian"; fail=1; }
  [ -z "$lintian_out" ] || echo "$lintian_out"
  if grep -q ': hardening-' <<<"$lintian_out"; then echo "FAIL: lintian names a hardening flaw"; fail=1; fi
  # Built as Debian hardens its packages for the package's architecture: every check of the
  # installed binary passes. Where dpkg-buildflags gives no control-flow protection (Debian 12, for
  # amd64 and arm64 alike, whose C library's start files carry no mark of it either, so no program
  # linked there has it), that one check is shown but not counted.
  skip=()
  DEB_HOST_ARCH=$(dpkg-deb -f "$deb" Architecture) DEB_BUILD_MAINT_OPTIONS=hardening=+all \
    dpkg-buildflags --get CXXFLAGS | grep -Eq -- '-fcf-protection|-mbranch-protection' || skip=(--nocfprotection)
  run hardening-check "${skip[@]}" "$root/usr/games/vostrik"
  run desktop-file-validate "$desktop"
  run appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
  echo "== man --warnings"
  warnings=$(man --warnings -l "$root"/usr/share/man/man6/vostrik.6.gz 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then echo "$warnings"; echo "FAIL: man --warnings"; fail=1; fi
  [ "$fail" = 0 ]
  ;;
play)
  mkdir "$work/elsewhere"
  class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  command=$(sed -n 's/^Exec=//p' "$desktop")
  echo "== $root/usr/games/vostrik"
  bash "$here/e2e.sh" "$root/usr/games/vostrik" "$work/elsewhere" "$class"
  echo "== Exec=$command"
  PATH=$root/usr/games:$PATH bash "$here/e2e.sh" "$command" "$work/elsewhere" "$class"
  ;;
*)
  echo "usage: package.sh validate|play <deb>" >&2
  exit 2
  ;;
esac
