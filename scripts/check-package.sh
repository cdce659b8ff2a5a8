#!/usr/bin/env bash
# Installs a build into a temporary prefix and packages it with CPack, then checks them as a
# Debian desktop uses them: the installed programs run from there, the desktop entry, the file
# types and the manual pages are valid, and lintian finds no error in the package. Then builds
# the package's programs once more, afresh in another folder, and checks that the second package
# is byte for byte the first (reproducible builds: no build folder, no build time inside).
# Usage: scripts/check-package.sh [BUILD-FOLDER]   (default build/release, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Any prefix will do; one with a blank and Japanese catches unquoted paths.
prefix="$stage/接頭 prefix"

# Every installed file, relative to the prefix.
installed=(
  bin/quorvane bin/quorvane-convert
  share/man/man1/quorvane.1.gz share/man/man1/quorvane-convert.1.gz
  share/man/ja/man1/quorvane-convert.1.gz
  share/applications/quorvane.desktop
  share/mime/packages/quorvane.xml
  share/bash-completion/completions/quorvane-convert
  share/doc/quorvane/copyright share/doc/quorvane/changelog.gz
)
for size in 16 32 48 64 128 256; do
  installed+=("share/icons/hicolor/${size}x${size}/apps/quorvane.png")
done

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "-- cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in "${installed[@]}"; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done

echo "-- the installed programs"
# The compiler maps the source and build folders away (the top CMakeLists.txt), also in the
# debug information that an installed, unstripped program keeps.
for program in quorvane quorvane-convert; do
  for folder in "$PWD" "$build"; do
    if grep -qaF "$folder" "$prefix/bin/$program"; then
      fail "bin/$program holds the build path $folder"
    fi
  done
done
# A conversion of a .mem, --help and --version load no XML, ICU, Unicode or compression library:
# the converter needs none at start (libunistring is linked in, Expat and zlib are loaded by the
# first document that needs them).
needed=$(objdump -p "$prefix/bin/quorvane-convert" | awk '$1 == "NEEDED" { print $2 }')
if grep -E '^lib(xml2|icu[a-z0-9]*|unistring|expat|z|lzma)[.]so' <<<"$needed"; then
  fail "bin/quorvane-convert needs a library at start that a conversion does not use"
fi
[[ $("$prefix/bin/quorvane-convert" --version) == "quorvane-convert $version" ]] ||
  fail "quorvane-convert --version does not say $version"
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quorvane" --version) == "quorvane $version" ]] ||
  fail "quorvane --version does not say $version"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quorvane" --help |
  grep -qF "installed as $prefix/bin/quorvane-convert" ||
  fail "quorvane --help does not say where quorvane-convert is"
# A memory-point image with one point, 東京タワー, as a navigation unit writes it.
python3 - "$stage/東京.mem" <<'PY'
import sys
image = bytearray(10804)
entry = 4
image[entry] = 1
image[entry + 8:entry + 16] = bytes([0x1E, 0xB1, 0xA8, 65, 0x07, 0xD5, 0xC4, 32])
name = "東京タワー".encode("cp932")
image[entry + 24:entry + 24 + len(name)] = name
image[entry + 70:entry + 75] = b"\xff" * 5
open(sys.argv[1], "wb").write(image)
PY
"$prefix/bin/quorvane-convert" -q -i 5 -s 00DC "$stage/東京.mem"
header=$(head -c 14 "$stage/東京.pmf" | od -An -tx1 | tr -d ' \n')
[[ $header == 936f985e837c8343839383670d0a ]] || fail "the converted file has no point-file header"
[[ $(grep -c $'\r$' "$stage/東京.pmf") == 2 ]] || fail "the converted file does not hold one point"

echo "-- desktop entry, file types, manual pages"
output=$(desktop-file-validate "$prefix/share/applications/quorvane.desktop" 2>&1) &&
  [[ -z $output ]] || fail "desktop-file-validate: $output"
xmllint --noout "$prefix/share/mime/packages/quorvane.xml"
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
grep -qx '50:application/x-quorvane-memory-points:\*.mem' "$prefix/share/mime/globs2" ||
  fail "*.mem does not resolve to application/x-quorvane-memory-points"
for page in man1/quorvane man1/quorvane-convert ja/man1/quorvane-convert; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$prefix/share/man/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man -l $page.1.gz: $warnings"
done
# The English page is English on any build machine, the Japanese one Japanese.
zcat "$prefix/share/man/man1/quorvane-convert.1.gz" | grep -q '^Print this help message' ||
  fail "the English manual page of quorvane-convert is not English"
zcat "$prefix/share/man/ja/man1/quorvane-convert.1.gz" | grep -q '^このヘルプを表示して終了' ||
  fail "the Japanese manual page of quorvane-convert is not Japanese"

echo "-- cpack -G DEB and lintian"
deb="$build/quorvane_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; fail "cpack failed"; }
[[ -f $deb ]] || fail "cpack made no $deb"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
# The libraries the programs link, found by dpkg-shlibdeps: libunistring is linked statically
# and no XML or ICU library is linked at all.
if dpkg-deb -f "$deb" Depends | grep -qE '(^|, )(libxml2|libicu[0-9]*|libunistring[0-9]*)( |,|$)'; then
  fail "the package depends on a library it should not load: $(dpkg-deb -f "$deb" Depends)"
fi
# Expat reads GPX and KML and zlib inflates a KMZ, loaded when a document needs them: the
# package depends on them itself, since dpkg-shlibdeps cannot see them.
for library in libexpat1 zlib1g; do
  dpkg-deb -f "$deb" Depends | grep -qE "(^|, )$library( |,|$)" ||
    fail "the package does not depend on $library: $(dpkg-deb -f "$deb" Depends)"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in "${installed[@]}"; do
  grep -qx "./usr/$file" <<<"$contents" || fail "not in the package: /usr/$file"
done
# Running as root, lintian says that it would rather not; that is no finding.
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2)

echo "-- a second build in another folder makes the same package"
# Only what the package holds, built afresh with the first build's compiler and build type; the
# programs' tests and benchmarks are not built (cpack then installs without building them).
started=$SECONDS
second="$stage/second"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -S . -B "$second" -G Ninja -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
  -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" -DQUORVANE_WITH_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$stage/second-configure.log" 2>&1 ||
  { cat "$stage/second-configure.log"; fail "the second build's configuration failed"; }
cmake --build "$second" -j "$(nproc)" --target quorvane quorvane-convert quorvane_install_files \
  >"$stage/second-build.log" 2>&1 || { cat "$stage/second-build.log"; fail "the second build failed"; }
(cd "$second" && cpack -G DEB >cpack.log 2>&1) || { cat "$second/cpack.log"; fail "cpack failed"; }
second_deb="$second/$(basename "$deb")"
# Which member of two packages differs, and in it which file or which entry of the listing (time,
# owner, rights or order).
explain_difference() {
  local member side unpacked file
  for side in 1 2; do
    mkdir -p "$stage/unpacked-$side"
    (cd "$stage/unpacked-$side" && ar x "${!side}")
  done
  diff <(ar t "$1") <(ar t "$2") >&2 || true
  for member in $(ar t "$1"); do
    cmp -s "$stage/unpacked-1/$member" "$stage/unpacked-2/$member" && continue
    echo "differs: $member" >&2
    [[ $member == *.tar* ]] || continue
    diff <(tar -tvf "$stage/unpacked-1/$member") <(tar -tvf "$stage/unpacked-2/$member") >&2 || true
    for side in 1 2; do
      unpacked="$stage/unpacked-$side/${member%%.*}"
      mkdir -p "$unpacked"
      tar -xf "$stage/unpacked-$side/$member" -C "$unpacked"
    done
    (cd "$stage/unpacked-1/${member%%.*}" && find . -type f | sort) | while read -r file; do
      cmp "$stage/unpacked-1/${member%%.*}/$file" "$stage/unpacked-2/${member%%.*}/$file" >&2 ||
        true
    done
  done
}
if ! cmp -s "$deb" "$second_deb"; then
  explain_difference "$deb" "$second_deb"
  fail "two builds of the same tree made different packages"
fi
echo "   the same bytes ($((SECONDS - started)) s for the second build)"
echo "package: $deb"
