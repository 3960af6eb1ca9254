#!/usr/bin/env bash
# A normal run logs nothing at warning level: the string tables load, and
# every board outcome of ordinary matches is no fault.
set -euo pipefail
sim="$1"
err="$("$sim" --matches 30 --seed 1 --log warning 2>&1 >/dev/null)"
if [ -n "$err" ]; then
  echo "warnings or errors in a normal run:"
  echo "$err" | head -20
  exit 1
fi
