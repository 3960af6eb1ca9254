#!/usr/bin/env bash
# The kingdom leaderboard in a real window, on quilogrubble-server on
# 127.0.0.1 holding two other players' records: the hub's leaderboard
# button opens the board as a still view at the player's row (the server's
# players, the computer-opponent profiles with their pictures, the
# player's own row, the milestone rows and the tracker), the Friends tab
# shows the player among anonymous rows, the close button goes back to the
# hub. No screenshot may be near-flat, and the run logs no warning beyond
# the missing sound device.
# Usage: leaderboard_test.sh GAME SERVER ASSETS WORK [SHOTS-FOLDER]
set -u
game=${1:?game executable} server=${2:?server executable} assets=${3:?assets folder}
work=${4:?work folder} shots=${5:-$4/shots}
exe=$game
. "$(dirname "$0")/prelude.sh"
window_test "leaderboard" "$work"
need_tools xvfb-run
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

. "$here/../online/game_server.sh"
start_game_server "$server" "$assets" "$work" info || fail "the server did not start"
trap 'kill $server_pid 2>/dev/null' EXIT

# Two other players on kingdom 0's board.
"$python" "$here/board_records.py" "$port" "$key" 0 RivalRosa:14 RivalTeo:3 >"$work/records.txt" ||
    fail "the other players' records were not written"

# A player past the first run with 9 stars in kingdom 0 (made offline, headless).
play=UserInterface/InitScreen/Main/PlayButton
returning_player "$work/save" dailyRewardResetDate=tomorrow
"$python" - "$work/save" <<'PY' || fail "no inventory save to give stars to"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/InventoryData-*.dat")[0]
data = json.load(open(path))
kingdoms = data["kingdomDatas"]
if 0 not in kingdoms["m_keys"]:
    kingdoms["m_keys"].append(0)
    kingdoms["m_values"].append({"id": 0, "unlocked": True, "newlyUnlocked": False})
entry = kingdoms["m_values"][kingdoms["m_keys"].index(0)]
entry.update({"stars": 9, "totalGamesPlayed": 6, "wins": 4})
json.dump(data, open(path, "w"), separators=(",", ":"))
PY

board=UserInterface/Leaderboard/Tray
{
    echo "at 310 click-path $play"
    echo "at 600 click-path UserInterface/MainHubScreen/LeaderboardButton"
    echo "at 700 expect-active UserInterface/Leaderboard true"
    echo "at 700 expect-active $board/GlobalContainer true"
    echo "at 701 screenshot $shots/01_board.png"
    # A vertical drag on the rows scrolls the list towards its top.
    echo "at 710 down 540 700"
    for i in 1 2 3 4 5 6; do echo "at $((710 + i * 2)) move 541 $((700 - i * 70))"; done
    echo "at 726 up 541 280"
    echo "at 750 screenshot $shots/02_scrolled.png"
    echo "at 760 click-path $board/FriendsTab"
    echo "at 780 expect-active $board/FriendsContainer true"
    echo "at 781 screenshot $shots/03_friends.png"
    echo "at 790 click-path $board/CloseButton"
    echo "at 860 expect-active UserInterface/MainHubScreen true"
    echo "at 861 screenshot $shots/04_hub.png"
} >"$work/script.txt"
SDL_AUDIODRIVER=none QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key \
xvfb-run -a -s "-screen 0 720x1280x24" "$game" --frames 870 --dt 0.0166667 \
    --data-dir "$work/save" --assets "$assets" --script "$work/script.txt" --log-level info \
    >"$work/window.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the window run exited with $rc (see $work/window.log)"
grep -q "running headless" "$work/window.log" && fail "the window run did not open a window"
warnings=$(grep "^\[warning\]\|^\[error\]" "$work/window.log" | grep -v "No sound device")
[ -z "$warnings" ] || fail "the window run logged: $warnings"
for name in $(cat "$work/records.txt"); do
    grep -q "Record for '$name' score" "$work/window.log" || fail "the board did not list $name"
done

for f in "$shots"/0[1-4]_*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$f")
    echo "leaderboard test: the eight commonest colours cover $share of $(basename "$f")"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "$(basename "$f") is near-flat"
done
"$python" - "$shots/01_board.png" "$shots/02_scrolled.png" <<'PY' || fail "the drag did not scroll the list"
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
w, h = a.size
box = (int(w * 0.1), int(h * 0.4), int(w * 0.9), int(h * 0.9))
sys.exit(0 if ImageChops.difference(a.crop(box), b.crop(box)).getbbox() else 1)
PY
echo "leaderboard test: passed"
exit 0
