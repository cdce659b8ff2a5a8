#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that are missing for building and testing
# (or, with "run", for building and starting the dialog). Installs nothing when all are there.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libgl-dev libcli11-dev libproj-dev proj-data libunistring-dev python3
          help2man libtiff-dev nlohmann-json3-dev libexpat1-dev zlib1g-dev)
case "${1:-test}" in
  # The Windows stage: the mingw-w64 cross compiler (with windres), Wine to run what it builds,
  # GoogleTest's sources to build it for Windows, the locale sources for ja_JP, makensis for the
  # setup program, and an X server without a screen for the Win32 dialog's windows. strace stops
  # the converter with a signal at each of its system calls in a test. zlib for the Windows
  # target inflates the KML of a KMZ there.
  test) packages+=(clang libclang-rt-14-dev desktop-file-utils libxml2-utils shared-mime-info
                   man-db bash-completion dpkg-dev lintian gdal-bin gpsbabel strace
                   g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 googletest locales nsis
                   xvfb) ;;
  run) packages+=(fonts-noto-cjk qt6-translations-l10n) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
