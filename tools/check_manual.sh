#!/usr/bin/env bash
# Shows the manual page as `man -l` does at 80 columns and fails on any warning of the formatter.
set -euo pipefail
page="$1"
# The page has Cyrillic letters: it is shown in a UTF-8 locale, as a reader of Russian has.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
# A page that shows nothing, or lost its sections, is no manual.
for section in NAME SYNOPSIS OPTIONS SUBCOMMANDS KEYS FILES "EXIT STATUS" ENVIRONMENT; do
  grep -q "^$section" <<<"$shown" || { echo "the section $section is missing"; exit 1; }
done
echo "the manual shows without warnings"
