#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the release build, the sanitizer build,
# the fuzz targets and the Windows build under Wine, as CI does. "--quick" runs the release
# build and its tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
# Where a run's time goes: each stage's wall time, listed before the closing line.
timings=()
began=$SECONDS
stage_done() {
  timings+=("$(printf '%6d s  %s' $((SECONDS - began)) "$1")")
  began=$SECONDS
}
print_timings() {
  echo "== Time by stage"
  printf '%s\n' "${timings[@]}"
}

scripts/install-deps.sh test
stage_done "packages (apt-get)"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Build and test"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs" | tee build/release/ctest.log
stage_done "release build and tests"

echo "== Install and package: a temporary prefix, the Debian package, lintian"
scripts/check-package.sh build/release
stage_done "install, Debian package and its second build"

# One closing line for the whole run: every stage stops the script when anything fails. CTest
# counts a skipped test as passed; here it is counted apart, from the list of tests that did not
# run. A log may go on with a second run of the tests that failed in its first (the Windows
# stage's): its first summary counts every test, and a test skipped in either run counts once.
closing_line() {
  awk '
    FNR == 1 { summed = 0; listing = 0 }
    /tests failed out of/ && !summed { total += $NF; summed = 1 }
    /^The following tests did not run:/ { listing = 1; next }
    listing && /\(Skipped\)$/ {
      name = $0
      sub(/^[[:space:]]*[0-9]+ - /, "", name)
      sub(/ \(Skipped\)$/, "", name)
      if (!((FILENAME, name) in skipped)) { skipped[FILENAME, name] = 1; skips++ }
      next
    }
    listing && !/^[[:space:]]/ { listing = 0 }
    END { printf "quorvane: %d passed, 0 failed, %d skipped\n", total - skips, skips }
  ' "$@"
}
if $quick; then
  print_timings
  closing_line build/release/ctest.log
  exit 0
fi

echo "== Sanitizers: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
# gcc; any report ends the test that made it (-fno-sanitize-recover), leaks included. Line tables
# (-g1) are all a report's stack needs, and they build and link faster than full debug data.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON \
  -DQUORVANE_WITH_BENCH=OFF -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" | tee build/sanitize/ctest.log
stage_done "sanitizer build and tests"

echo "== Fuzzing: each libFuzzer target for about 20 seconds, $jobs at a time"
# Each target runs on a copy of its seed corpus, so that what it finds never lands in the
# repository; a finding stops the script and is kept in build/fuzz/findings.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON \
  -DQUORVANE_WITH_DIALOG=OFF -DQUORVANE_WITH_BENCH=OFF -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs" --target quorvane_fuzz_targets
mkdir -p build/fuzz/findings
fuzz_one() {
  local target=$1 max_len=$2
  local work=build/fuzz/corpus-run/$target log=build/fuzz/$target.log
  rm -rf "$work" && mkdir -p "$work" && cp fuzz/corpus/"$target"/* "$work"/
  if ! build/fuzz/fuzz/"$target" -max_total_time=20 -max_len="$max_len" -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix=build/fuzz/findings/"$target"- "$work" </dev/null >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "$target found a fault; the input is in build/fuzz/findings" >&2
    return 1
  fi
  echo "$target: $(grep -E '^Done [0-9]+ runs' "$log")"
}
# The targets are single-threaded: one per core. Each keeps its 20 seconds; every one runs to
# its end, and the stage fails after them when any found a fault.
fuzz_failed=0
running=0
# fuzz/CMakeLists.txt names the targets and the longest input each is given.
while read -r target max_len; do
  if ((running >= jobs)); then
    wait -n || fuzz_failed=1
    running=$((running - 1))
  fi
  fuzz_one "$target" "$max_len" &
  running=$((running + 1))
done <build/fuzz/fuzz_targets.txt
while ((running > 0)); do
  wait -n || fuzz_failed=1
  running=$((running - 1))
done
((fuzz_failed == 0)) || exit 1
stage_done "fuzz build and targets"

echo "== Windows: cross-built with mingw-w64, the tests under Wine"
scripts/test-windows.sh
stage_done "Windows build and tests under Wine"

print_timings
closing_line build/release/ctest.log build/sanitize/ctest.log build/windows/ctest.log
