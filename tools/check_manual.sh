#!/usr/bin/env bash
# Shows the manual page as `man -l` does at 80 columns and fails on any warning of the formatter,
# on a section missing, and, given the installed data folder, on a page that does not name it.
set -euo pipefail
page="$1"
dataFolder="${2:-}"
# The page has Cyrillic letters: it is shown in a UTF-8 locale, as a reader of Russian has.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
# The page has tables: its first line asks for tbl, as man and lintian expect of such a page.
[ "$(zcat -f "$page" | head -n 1)" = "'\\\" t" ] || { echo "the page's first line does not ask for tbl ('\\\" t)"; exit 1; }
# Option names and paths are shown whole and as typed, at any width: no line ends inside one
# (a word that opens with - or holds a /, broken at a hyphen), and their hyphens stay ASCII.
for width in 80 64 48; do
  broken=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$page" 2>/dev/null |
           grep -E '(^|[[:space:][(])(-[^[:space:]]*|[^[:space:]]*/[^[:space:]]*)-$' || true)
  [ -z "$broken" ] || { echo "at $width columns a line breaks inside an option or a path:"; echo "$broken"; exit 1; }
done
grep -qF -- "--russian-column" <<<"$shown" || { echo "the option --russian-column is not shown as typed"; exit 1; }
# A page that shows nothing, or lost its sections, is no manual.
for section in NAME SYNOPSIS DESCRIPTION QUITTING "WHERE THE LISTS ARE KEPT" TERMINALS OPTIONS \
               SUBCOMMANDS KEYS FILES "EXIT STATUS" ENVIRONMENT; do
  grep -q "^$section" <<<"$shown" || { echo "the section $section is missing"; exit 1; }
done
# What a user needs stands in the page itself, not in files the package does not install. The
# page's own source is searched, its lines joined: the shown page hyphenates.
source=$(zcat -f "$page" | tr -s ' \n' ' ')
for needed in "at least four pairs" "Esc in the main menu" "quillow/lists" "write protected" \
              "80 x 25" "TERM"; do
  grep -qF "$needed" <<<"$source" || { echo "the page does not say \"$needed\""; exit 1; }
done
for elsewhere in README TERMINAL.md docs/; do
  ! grep -qF "$elsewhere" <<<"$shown" || { echo "the page sends the reader to $elsewhere"; exit 1; }
done
if [ -n "$dataFolder" ]; then
  grep -qF "$dataFolder" <<<"$source" || { echo "the page does not name the data folder $dataFolder"; exit 1; }
fi
echo "the manual shows without warnings"
