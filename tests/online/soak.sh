#!/usr/bin/env bash
# The online soak (not in the default test run: it takes the better part of
# an hour): 100 matches between pairs of autoplay processes, four pairs at a
# time, through a server that holds frames back, duplicates and drops some.
# Usage: tests/online/soak.sh [MATCHES [PAIRS]]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/../.."
exec python3 tests/online/online_players.py soak build/release/src/main/quilogrubble \
    build/release/src/server/quilogrubble-server assets build/release/online-soak "${1:-100}" "${2:-4}"
