#!/usr/bin/env bash
# Two game processes through quilogrubble-server on 127.0.0.1 see each other
# on the kingdom leaderboard: each signs in as its own Play Games test
# identity, both identities hold a kingdom-0 record, and each process opens
# the board from the hub's leaderboard button and lists the other's record
# beside its own (its own under the player's name, not a second row).
# Headless; every wait is bounded by the frame counts.
# Usage: leaderboard_test.sh GAME SERVER ASSETS WORK
set -u
game=${1:?game executable} server=${2:?server executable} assets=${3:?assets folder}
work=${4:?work folder}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
fail() { echo "online leaderboard test: FAILED: $*"; exit 1; }
rm -rf "$work"; mkdir -p "$work"
work=$(cd "$work" && pwd)
export ASAN_OPTIONS=detect_leaks=0

. "$here/game_server.sh"
start_game_server "$server" "$assets" "$work" info || fail "the server did not start"
trap 'kill $server_pid 2>/dev/null' EXIT

# The two identities' records, as their end screens leave them.
"$python" "$here/../window/board_records.py" "$port" "$key" 0 --google gpgs-token-1:11 \
    gpgs-token-2:6 >"$work/owners.txt" || fail "the records were not written"
mapfile -t owners <"$work/owners.txt"
[ "${#owners[@]}" -eq 2 ] || fail "expected two record owners, got: ${owners[*]}"

play=UserInterface/InitScreen/Main/PlayButton
for n in 1 2; do
    "$game" --headless --frames 720 --dt 0.0166667 --data-dir "$work/player$n" --assets "$assets" \
        --script <(echo "at 310 click-path $play") --log-level error >"$work/save$n.log" 2>&1 ||
        fail "the save run $n exited with $?"
    "$python" "$here/../window/past_tutorials.py" "$work/player$n" dailyRewardResetDate=tomorrow ||
        fail "no player save $n"
done

printf '%s\n' "at 310 click-path $play" \
    "at 600 click-path UserInterface/MainHubScreen/LeaderboardButton" \
    "at 700 expect-active UserInterface/Leaderboard/Tray/GlobalContainer true" >"$work/script.txt"
pids=()
for n in 1 2; do
    QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key QG_GOOGLE_TOKEN=gpgs-token-$n \
    "$game" --headless --frames 720 --dt 0.0166667 --data-dir "$work/player$n" --assets "$assets" \
        --script "$work/script.txt" --log-level info >"$work/run$n.log" 2>&1 &
    pids+=($!)
done
for n in 1 2; do
    wait "${pids[$((n - 1))]}" || fail "process $n exited with $? (see $work/run$n.log)"
done
for n in 1 2; do
    log=$work/run$n.log
    for owner in "${owners[@]}"; do
        grep -q "Record for '$owner' score" "$log" || fail "process $n did not list $owner"
    done
    # Its own record is its row: 50 rows, not the 51 of a player added again.
    grep -q "\[ScreenLeaderboard\] 50 rows" "$log" || fail "process $n's board is not 50 rows"
    warnings=$(grep "^\[warning\]\|^\[error\]" "$log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "process $n logged: $warnings"
done
echo "online leaderboard test: passed"
exit 0
