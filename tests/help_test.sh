#!/usr/bin/env bash
# An executable asked for --help prints its usage on stdout and exits 0.
# Usage: help_test.sh EXECUTABLE EXPECTED-TEXT
set -u
out=$("$1" --help 2>/dev/null)
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "$1 --help exited with $rc" >&2
  exit 1
fi
case "$out" in
  *"$2"*) exit 0 ;;
  *) echo "$1 --help did not print \"$2\": $out" >&2; exit 1 ;;
esac
