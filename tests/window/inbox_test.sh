#!/usr/bin/env bash
# The inbox in a real window, on messages from quilogrubble-server on
# 127.0.0.1: the console opens it (no control of the game does), the rows
# show the server's messages with their kinds' icons, a horizontal mouse
# drag on the second row uncovers its delete control, a click deletes it,
# and the deletion is in the saved record; a second launch shows the inbox
# without that message, a vertical drag on a row scrolls the list and the
# sale's icon opens the shop. No screenshot may be near-flat, and neither run logs
# a warning beyond the missing sound device.
# Usage: inbox_test.sh GAME SERVER ASSETS WORK [SHOTS-FOLDER]
set -u
game=${1:?game executable} server=${2:?server executable} assets=${3:?assets folder}
work=${4:?work folder} shots=${5:-$4/shots}
exe=$game
. "$(dirname "$0")/prelude.sh"
window_test "inbox" "$work"
need_tools xvfb-run
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

# The server with an inbox of every kind, and the shipped vote event.
messages='[
    {"id": "6", "type": "saucesale", "text": "Sauce is half price this weekend!", "timestamp": "12/26/2026 9:00:00 AM"},
    {"id": "5", "type": "leaderboard", "text": "The kingdom leaderboards have been reset.", "timestamp": "12/20/2026 8:00:00 AM"},
    {"id": "4", "type": "challenge", "text": "A new challenge waits in the pasta kingdom.", "timestamp": "12/15/2026 8:00:00 AM"},
    {"id": "3", "type": "special", "text": "Thank you for playing: a treat is on its way.", "timestamp": "12/10/2026 8:00:00 AM"},
    {"id": "2", "type": "misc", "text": "New trucks are rolling in soon.", "timestamp": "12/5/2026 8:00:00 AM"},
    {"id": "1", "type": "misc", "text": "Welcome to Quilogrubble!", "timestamp": "12/1/2026 8:30:00 AM"},
    {"id": "0", "type": "misc", "text": "The kitchen opens its doors.", "timestamp": "11/30/2026 8:00:00 AM"},
    {"id": "-1", "type": "misc", "text": "Chefs wanted!", "timestamp": "11/29/2026 8:00:00 AM"}
]'
assets=$(cd "$assets" && pwd)
. "$here/../online/game_server.sh"
start_game_server "$server" "$assets" "$work" info \
    "{\"messages\": $messages, \"vote_event_file\": \"$assets/server/zuzuDevaviJson.json\"}" ||
    fail "the server did not start"
trap 'kill $server_pid 2>/dev/null' EXIT

# A player past the first run (made offline, headless).
play=UserInterface/InitScreen/Main/PlayButton
returning_player "$work/save"

console() {  # <frame> <command...>: open the console, type, run, close
    local at=$1
    shift
    echo "at $at key BackQuote"
    echo "at $((at + 10)) text $*"
    echo "at $((at + 20)) key Enter"
    echo "at $((at + 30)) key BackQuote"
}
list=UserInterface/Messages/Tray/List/Content
# A leftward drag across a row, in screen units (1080 x 1920, y up).
swipe_left() {  # frame y
    echo "at $1 down 470 $2"
    for i in 1 2 3 4 5 6; do echo "at $(($1 + i * 2)) move $((470 - i * 45)) $2"; done
    echo "at $(($1 + 16)) up 200 $2"
}
run() {  # name frames script
    SDL_AUDIODRIVER=none QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key \
    xvfb-run -a -s "-screen 0 720x1280x24" "$game" --frames "$2" --dt 0.0166667 \
        --data-dir "$work/player" --assets "$assets" --script "$3" --log-level info \
        >"$work/$1.log" 2>&1
    local rc=$?
    [ "$rc" -eq 0 ] || fail "the $1 run exited with $rc (see $work/$1.log)"
    grep -q "running headless" "$work/$1.log" && fail "the $1 run did not open a window"
    local warnings
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$1.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $1 run logged: $warnings"
}

cp -r "$work/save" "$work/player"
{
    echo "at 310 click-path $play"
    console 560 inbox open
    echo "at 650 expect-active UserInterface/Messages true"
    echo "at 650 expect-text $list/Row0/Text Sauce is half price this weekend!"
    echo "at 650 expect-text $list/Row1/Text The kingdom leaderboards have been reset."
    echo "at 651 screenshot $shots/01_inbox.png"
    swipe_left 660 1150
    echo "at 690 screenshot $shots/02_swiped.png"
    echo "at 700 click-path $list/Row1/DeleteButton"
    echo "at 720 screenshot $shots/03_deleted.png"
    # A vertical drag on a row scrolls the list up to its last rows.
    echo "at 730 down 540 900"
    for i in 1 2 3 4 5 6; do echo "at $((730 + i * 2)) move $((540 + i)) $((900 + i * 60))"; done
    echo "at 746 up 546 1260"
    echo "at 760 screenshot $shots/04_scrolled.png"
    echo "at 770 click-path UserInterface/Messages/Tray/CloseButton"
    echo "at 840 screenshot $shots/05_closed.png"
} >"$work/first.txt"
run first 850 "$work/first.txt"

"$python" - "$work/player" <<'PY' || fail "the deletion or the newest time stamp is not saved"
import glob, json, sys
data = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
print("inbox test: saved", data.get("deletedMessages"), data.get("messageLastTimestamp"))
sys.exit(0 if data.get("deletedMessages") == ["12/20/2026 8:00:00 AM"]
         and data.get("messageLastTimestamp") == "12/26/2026 9:00:00 AM" else 1)
PY
"$python" - "$shots/03_deleted.png" "$shots/04_scrolled.png" <<'PY' || fail "the vertical drag did not scroll the list"
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
# The list's window only (the tray's middle), in picture pixels.
w, h = a.size
box = (int(w * 0.1), int(h * 0.25), int(w * 0.9), int(h * 0.85))
sys.exit(0 if ImageChops.difference(a.crop(box), b.crop(box)).getbbox() else 1)
PY

# A second launch: the deleted message stays away, and the sale's icon
# leads to the shop.
{
    echo "at 310 click-path $play"
    console 560 inbox open
    echo "at 650 expect-text $list/Row0/Text Sauce is half price this weekend!"
    echo "at 650 expect-text $list/Row1/Text A new challenge waits in the pasta kingdom."
    echo "at 650 expect-text $list/Row4/Text Welcome to Quilogrubble!"
    echo "at 651 screenshot $shots/06_after_restart.png"
    echo "at 660 click-path $list/Row0/Icon"
    echo "at 740 expect-active UserInterface/InAppPurchaseScreen true"
    echo "at 741 screenshot $shots/07_shop.png"
} >"$work/second.txt"
run second 750 "$work/second.txt"

for f in "$shots"/0[1-7]_*.png; do
    share=$("$python" "$here/picture_stats.py" coverage "$f")
    echo "inbox test: the eight commonest colours cover $share of $(basename "$f")"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" || fail "$(basename "$f") is near-flat"
done
echo "inbox test: passed"
exit 0
