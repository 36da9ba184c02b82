#!/usr/bin/env bash
# Makes the manual page from its scdoc source, and finishes it: asks man for tbl on its first line
# (the page has tables), and keeps option names and paths whole, as typed: their hyphens are minus
# signs (\-) and no line breaks inside them (\%). scdoc dates the page by SOURCE_DATE_EPOCH.
# Usage: tools/make_manual.sh SCDOC SOURCE.scd PAGE
set -euo pipefail
scdoc=$1
source=$2
page=$3
printf "'\\\\\" t\n" >"$page.new"
# perl-base is part of every Debian system. Requests (lines opening with . or ') are left alone;
# a word starts at a line's start, a blank, or one of [ ( " | and may open with a font change.
"$scdoc" <"$source" | perl -pe '
  next if /^[.\x27]/;
  s{(^|[\s\[("|])((?:\\f[BIRP])?)(--?[A-Za-z][-A-Za-z0-9]*)}{
    my ($before, $font, $option) = ($1, $2, $3); $option =~ s/-/\\-/g; "$before$font\\%$option"
  }ge;
  s{(^|[\s\[("|])((?:\\f[BIRP])?)([^\s\\\[("|]*(?:\\&)?[^\s\\\[("|]*/)}{$1$2\\%$3}g;
' >>"$page.new"
mv "$page.new" "$page"
