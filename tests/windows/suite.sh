#!/usr/bin/env bash
# The unit suite under wine in a few wine processes, one batch of tests each, rather than one wine
# process per test, which costs a wine start-up every time. GoogleTest cannot catch a crash inside
# a wine process, so a batch that ends without its summary (a crash, or a hang stopped by the time
# limit) has the tests it did not finish run again, one wine process each: every failure and every
# crash is still named by its test.
#   suite.sh TESTS.exe GTEST_FILTER        (JOBS batches side by side, by default nproc)
set -euo pipefail
exe=$1 filter=$2
jobs=${JOBS:-$(nproc)}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
batch_limit=1500  # seconds for a batch: the whole suite, in case it all lands in one
test_limit=300    # seconds for one test run alone

wine_tests() { bash "$here/wine-run" "$exe" "$@" 2>&1 | tr -d '\r'; }

# The names, "Suite.Test", in the suite's order.
wine_tests --gtest_list_tests --gtest_filter="$filter" |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' > "$work/all"
total=$(wc -l < "$work/all")
[ "$total" -gt 0 ] || { echo "FAIL: no tests listed by $exe"; exit 1; }

# Dealt out in turn, so long and short tests mix in every batch.
awk -v n="$jobs" -v dir="$work" '{ print > (dir "/batch" (NR - 1) % n) }' "$work/all"
batches=()
for i in $(seq 0 $((jobs - 1))); do [ -f "$work/batch$i" ] && batches+=("$work/batch$i"); done
for list in "${batches[@]}"; do
  ( timeout "$batch_limit" bash "$here/wine-run" "$exe" --gtest_filter="$(paste -sd: "$list")" \
      > "$list.log" 2>&1 || true ) &
done
wait

# A test is settled when its batch printed its end, OK or FAILED with the time it took.
failed=()
alone=()
for list in "${batches[@]}"; do
  tr -d '\r' < "$list.log" > "$list.out"
  while read -r name; do
    if grep -qF "[       OK ] $name (" "$list.out"; then continue; fi
    if grep -qF "[  FAILED  ] $name (" "$list.out"; then
      failed+=("$name")
      # What the test printed, from its start to its verdict.
      awk -v n="$name" 'index($0, "[ RUN      ] " n) == 1 { on = 1 } on { print }
                        on && index($0, "[  FAILED  ] " n " (") == 1 { exit }' "$list.out"
    else
      alone+=("$name")
    fi
  done < "$list"
done

# What a crash or a hang left unsettled, each test in a wine process of its own.
for name in "${alone[@]}"; do
  if ! out=$(timeout "$test_limit" bash "$here/wine-run" "$exe" --gtest_filter="$name" 2>&1 | tr -d '\r') ||
     ! grep -qF "[       OK ] $name (" <<< "$out"; then
    failed+=("$name")
    echo "$out" | tail -n 40
    echo "---- $name crashed, hung or failed in a wine process of its own"
  fi
done

echo "windows suite: $total tests in ${#batches[@]} wine processes; ${#alone[@]} run again alone after a crash or a hang"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED %s\n' "${failed[@]}"
  exit 1
fi
echo "ok: all $total tests passed under wine"
