#!/usr/bin/env bash
# The arm64 package installs on Debian 12 (Raspberry Pi OS bookworm) and Debian 13 for arm64: apt,
# simulating an install on an arm64 machine with nothing installed, finds everything its Depends
# name. It reads each release's arm64 index that scripts/arm64-libraries fetched into its folder,
# and downloads nothing.
#   depends.sh vostrik_<version>_arm64.deb ARM64_LIBRARIES_FOLDER
set -euo pipefail
deb=$(realpath "$1")
folder=$(realpath "$2")
libraries=$(dirname "$(realpath "$0")")/../../scripts/arm64-libraries
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
fail=0
for suite in $(ls "$folder/apt"); do
  if plan=$(bash "$libraries" apt "$suite" --simulate install --no-install-recommends "$deb" 2>&1) &&
     grep -q '^Inst vostrik ' <<<"$plan"; then
    echo "ok: $suite: apt would install vostrik with $(grep -c '^Inst ' <<<"$plan") packages, among them:"
    grep -E '^Inst (libc6|libgcc-s1|libsdl2-2.0-0|libstdc\+\+6|vostrik) ' <<<"$plan" | sed 's/^/  /'
  else
    echo "FAIL: $suite: the package's Depends do not resolve:"
    echo "$plan" | tail -n 20
    fail=1
  fi
done
[ "$fail" = 0 ]
