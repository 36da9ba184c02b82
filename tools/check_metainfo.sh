#!/usr/bin/env bash
# The AppStream metainfo validates at appstreamcli's strictest (--pedantic: every error, warning,
# note and pedantic hint fails), but for the one tag a validator may give because Quillow has no
# homepage to name (url-homepage-missing, AppStream 1.0 and later), which is said and let pass.
# Usage: tools/check_metainfo.sh FILE.metainfo.xml
set -euo pipefail
file=$1
status=0
report=$(appstreamcli validate --pedantic --no-color "$file" 2>&1) || status=$?
# A tag line reads "W: org.quillow.quillow:~: url-homepage-missing" (severity, where, tag).
tags=$(sed -n 's/^[EWIP]: [^ ]*: \([a-z0-9-]*\).*/\1/p' <<<"$report" | sort -u)
others=$(grep -vx "url-homepage-missing" <<<"$tags" || true)
if [ -n "$others" ] || { [ "$status" -ne 0 ] && [ -z "$tags" ]; }; then
  echo "$report"
  exit 1
fi
if [ -n "$tags" ]; then
  echo "the metainfo validates, but for url-homepage-missing: Quillow has no homepage to name"
else
  echo "the metainfo validates"
fi
