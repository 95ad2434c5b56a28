#!/usr/bin/env bash
# scripts/install-deps counts a package as present only when it is installed for this machine's
# architecture (or for all), reading each architecture's state apart: with a package installed for
# two architectures, dpkg-query prints both states, which once read as one state that was never
# "installed", so every call ran apt-get again. Run against stand-ins for dpkg, dpkg-query, sudo
# and apt-get, which note what apt-get was asked to install.
#   install_deps.sh SOURCE_FOLDER
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# The states the stand-in dpkg-query reports, one line per architecture a package is known for;
# every package of the group not named here is installed for this machine's architecture.
cat >"$work/states" <<'STATES'
libsdl2-dev amd64 installed
libsdl2-dev arm64 installed
fonts-dejavu-core all installed
g++ arm64 installed
cmake amd64 config-files
cmake arm64 installed
pkg-config amd64 half-installed
make unknown
STATES
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE: FORMAT filled in once per architecture the package is known for,
# all on one line unless FORMAT ends its own, as dpkg-query prints it.
format=${2#-f=} package=$3
if grep -qx "$package unknown" "$STATES"; then echo "dpkg-query: no packages found matching $package" >&2; exit 1; fi
lines=$(awk -v p="$package" '$1 == p { print $2, $3 }' "$STATES")
[ -n "$lines" ] || lines="amd64 installed"
while read -r arch state; do
  out=${format//'${Architecture}'/$arch}
  printf '%b' "${out//'${db:Status-Status}'/$state}"
done <<<"$lines"
STUB
printf '#!/bin/sh\necho amd64\n' >"$work/bin/dpkg"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$*" >>"$APT_LOG"\n' >"$work/bin/apt-get"
chmod +x "$work"/bin/*

run() {
  : >"$work/apt.log"
  PATH=$work/bin:$PATH STATES=$1 APT_LOG=$work/apt.log bash "$source_dir/scripts/install-deps" play >/dev/null
}

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

run "$work/states"
installed=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$work/apt.log" | tr ' ' '\n' | sort | tr '\n' ' ')
check "installs what is missing for this architecture: g++ (another's only), cmake (its files only), pkg-config (half-installed), make (unknown)" \
  '[ "$installed" = "cmake g++ make pkg-config " ] || { echo "asked to install: $installed"; false; }'

# Everything installed for this architecture, libsdl2-dev for arm64 besides: no apt-get at all.
grep -E '^(libsdl2-dev|fonts-dejavu-core) ' "$work/states" >"$work/present"
run "$work/present"
check "nothing missing: apt-get is not run" '[ ! -s "$work/apt.log" ] || { cat "$work/apt.log"; false; }'
[ "$fail" = 0 ]
