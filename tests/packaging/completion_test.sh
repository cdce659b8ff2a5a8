#!/usr/bin/env bash
# The bash completion of quorvane-convert, completed as bash completes a typed line, against
# the built program. Usage: completion_test.sh QUORVANE-CONVERT COMPLETION-SCRIPT
set -uo pipefail
converter=$(realpath "$1")
script=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/here/out folder" "$work/here/routes"
ln -s "$converter" "$work/bin/quorvane-convert"
touch "$work/here/東京.mem" "$work/here/b.MEM" "$work/here/notes.txt" "$work/here/a.pmf" \
  "$work/here/trip.gpx" "$work/here/shops.geojson" "$work/here/map.kml" "$work/here/list.csv" \
  "$work/here/map.kmz" "$work/here/list.tsv"
export PATH="$work/bin:$PATH"
cd "$work/here" || exit 1

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"

failures=0

# Completes the words given, the last one being the word under the cursor; the candidates
# land in COMPREPLY.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _quorvane_convert quorvane-convert "${COMP_WORDS[COMP_CWORD]}" \
    "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
}

# expect WORDS... -- has|lacks CANDIDATE...
expect() {
  local words=() candidates=() mode=""
  while [[ $1 != -- ]]; do words+=("$1"); shift; done
  shift
  mode=$1
  shift
  complete_words "${words[@]}"
  for candidate in "$@"; do
    local found=no
    for reply in "${COMPREPLY[@]}"; do [[ $reply == "$candidate" ]] && found=yes; done
    if [[ $mode == has && $found == no ]] || [[ $mode == lacks && $found == yes ]]; then
      echo "FAIL: '${words[*]}' ($mode '$candidate'); offered: ${COMPREPLY[*]}"
      failures=$((failures + 1))
    fi
  done
}

expect quorvane-convert - -- has --output --output-dir --icon --sound --list-sounds --dump --format --quiet --help --version --merge --strict --input-format --prune
expect quorvane-convert --for -- has --format
expect quorvane-convert --format "" -- has text csv json
expect quorvane-convert --format j -- has json
expect quorvane-convert --format j -- lacks text csv
expect quorvane-convert --format g -- has geojson gpx
expect quorvane-convert --datum "" -- has tokyo wgs84 EPSG:4301 EPSG:4326
expect quorvane-convert --dump -o "" -- has notes.txt
expect quorvane-convert -o "" -- lacks notes.txt
expect quorvane-convert -s ベ -- has ベル音
expect quorvane-convert --sound 00D -- has 00DC
expect quorvane-convert -s "" -- has 設定なし FFFF 00DC ベル音
expect quorvane-convert -d "" -- has "out folder" routes
expect quorvane-convert -d "" -- lacks 東京.mem notes.txt
expect quorvane-convert "" -- has 東京.mem b.MEM "out folder" routes trip.gpx shops.geojson map.kml \
  map.kmz list.csv list.tsv a.pmf
expect quorvane-convert "" -- lacks notes.txt
expect quorvane-convert --input-format "" -- has mem geojson gpx kml csv pmf
expect quorvane-convert -o "" -- has a.pmf
expect quorvane-convert -i "" -- lacks 東京.mem
# A user whose converter speaks Japanese completes the same options and values.
LC_ALL=ja_JP.UTF-8 expect quorvane-convert - -- has --output --format --help --prune 2>/dev/null
LC_ALL=ja_JP.UTF-8 expect quorvane-convert --format "" -- has text csv json 2>/dev/null
LC_ALL=ja_JP.UTF-8 expect quorvane-convert -s "" -- has 設定なし FFFF 00DC ベル音 2>/dev/null

if ((failures)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "completion: every case passed"
