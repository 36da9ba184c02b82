#!/usr/bin/env bash
# The bash completion the build wrote, run as bash runs it on a Tab: the words it offers for
# a line typed so far, in a folder with one subfolder and one file.
set -uo pipefail
script=$(realpath "$1")
[ -s "$script" ] || { echo "no completion script at $script"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/sub"
touch "$folder/deck.txt"
cd "$folder"
# shellcheck source=/dev/null
source "$script"
complete -p quillow >/dev/null || { echo "the script binds no completion to quillow"; exit 1; }
failures=0
# The line typed (the last word the one being completed, "" for a new word) and the words
# offered, sorted.
expect() {
  local line=$1 want=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quillow
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$want" ]; then
    echo "'$line': offered '$got', not '$want'"
    failures=$((failures + 1))
  fi
}
expect "quillow ex" "export"
expect "quillow pro" "progress"
expect "quillow --ver" "--version"
expect "quillow export 1 --rep" "--replace"
expect "quillow export 1 --format " "csv kvtml tsv"
expect "quillow import deck.txt 1 --encoding k" "koi8-r"
expect "quillow import deck.txt 1 --enc" "--encoding"
expect "quillow import de" "deck.txt"
expect "quillow --lists " "sub"
expect "quillow due --lists s" "sub"
expect "quillow progress --plot d" "deck.txt"
expect "quillow progress --form" "--format"
expect "quillow progress --format " "text tsv"
expect "quillow progress --li" "--lists"
expect "quillow due 1" ""
expect "quillow --scale " ""
expect "quillow lists --plot" ""
[ "$failures" -eq 0 ] || exit 1
echo "completion: every line offered what it should"
