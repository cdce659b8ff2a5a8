#!/usr/bin/env bash
# The Windows stage of scripts/test.sh: cross-builds the Windows programs and their tests with
# mingw-w64 and runs the tests under Wine, in a Wine prefix and a Japanese locale of their own
# inside build/windows. Expects the packages of scripts/install-deps.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=build/windows
# Line tables only (-g1): under Wine nothing reads more of the debug data, and it links faster.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build "$build" -j "$jobs"
echo "== Windows: built in $SECONDS s; now the tests under Wine"

wine_root=$PWD/$build/wine
# ja_JP.UTF-8 makes Wine's ANSI code page 932; built here, because the machine may have no
# Japanese locale and no root rights to add one.
if [[ ! -f $wine_root/locale/ja_JP.UTF-8/LC_CTYPE ]]; then
  mkdir -p "$wine_root/locale"
  localedef --no-archive -i ja_JP -f UTF-8 "$wine_root/locale/ja_JP.UTF-8"
fi
# The wrapper that CTest runs every program with sets the locale and the prefix; the setup below
# goes through it as well.
wine_run=$wine_root/wine-run.sh
export WINEPREFIX=$wine_root/prefix

# The dialog's tests open windows: one Xvfb for the stage, on a display that it picks itself
# (-displayfd) so that no other X server is touched, stopped by its pid at the end.
xvfb_pid=
stop() {
  wineserver -k 2>/dev/null || true
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop EXIT
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $display_file ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s $display_file ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")
rm -f "$display_file"

# One wineserver for the whole stage: without it every program start sets up Wine again.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  "$wine_run" wineboot -i
fi
# Wine's default debugger answers a crash and ends the program with status 0, which would let a
# crashing test pass: no debugger, so a crash ends the program with its exception.
"$wine_run" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
  /t REG_SZ /d '' /f >/dev/null
# No window manager runs on the Xvfb: Wine draws the frames itself.
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
# Wine's desktop process, started for the whole stage with no standard handles: started by the
# first test that uses a window, it would hold that test's output open until it ended, seconds
# after the last window of the tests that followed, and CTest would wait for it. wineserver -k
# ends it with the stage.
"$wine_run" "$build/tests/windows/desktop_holder.exe" </dev/null >/dev/null 2>&1 &

# Under Wine a program start now and then ends with status 1 before the program has written a
# thing (seen in about one stage run out of five, each time in another test, never twice in a
# row). The tests that fail are therefore run a second time, and named; a real failure fails
# both times. More than two of them is more than that hiccup: the stage fails. The second run
# goes on in the same log, after the first.
log=$build/ctest.log
failed_list=$build/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_list"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" | tee "$log" || status=$?
if ((status != 0)); then
  if [[ ! -s $failed_list ]]; then
    echo "ctest failed without naming a failed test" >&2
    exit 1
  fi
  # "number:name" per line.
  mapfile -t again < <(cut -d: -f2- "$failed_list")
  echo "== Windows: ${#again[@]} tests failed their first run and run a second time:"
  printf '  %s\n' "${again[@]}"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --rerun-failed | tee -a "$log"
  if ((${#again[@]} > 2)); then
    echo "more than two tests needed their second run" >&2
    exit 1
  fi
  echo "Windows: passed, ${#again[@]} of the tests in their second run: ${again[*]}"
else
  echo "Windows: passed, no test needed a second run"
fi
