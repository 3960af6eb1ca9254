#!/usr/bin/env bash
# Facebook portraits in two SDL2 windows under a virtual X server, by clicks
# only: each returning player logs in to Facebook from the hub's Facebook
# popup (the desktop stand-in as the server's test identities Ana and Ben),
# then Play on the hub finds the other window through the game server on
# 127.0.0.1. Each versus screen shows the player's own portrait and the
# other's, looked up by the other's server account. The pictures of both
# versus screens are kept. No run logs a warning.
# Usage: facebook_portraits_test.sh GAME SERVER ASSETS WORK [SHOTS-FOLDER]
set -u
. "$(dirname "$0")/two_windows.sh"
two_window_test "facebook portraits" "$@"

for i in 1 2; do
    "$game" --headless --frames 720 --dt 0.0166667 --data-dir "$work/p$i" --assets "$assets" \
        --script <(echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton") \
        --log-level error >"$work/save-$i.log" 2>&1 || fail "the save run of $i exited with $?"
    /usr/bin/python3 "$here/../window/past_tutorials.py" "$work/p$i" dailyRewardResetDate=tomorrow ||
        fail "no player save for $i"
    # The first kingdom's truck, as the first-run choice would give it.
    /usr/bin/python3 - "$work/p$i" <<'PY' || fail "no inventory save for $i"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/InventoryData-*.dat")[0]
data = json.load(open(path))
kingdoms = data["kingdomDatas"]
if 0 not in kingdoms["m_keys"]:
    kingdoms["m_keys"].insert(0, 0)
    kingdoms["m_values"].insert(0, {"id": 0, "unlocked": True, "newlyUnlocked": False,
                                    "assignedTruckID": -1, "wins": 0, "stars": 0,
                                    "totalGamesPlayed": 0, "rewardTier": 0,
                                    "idleGameEndDate": ""})
kingdoms["m_values"][kingdoms["m_keys"].index(0)]["assignedTruckID"] = 0
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
done

popup=UserInterface/FacebookConnect/Tray
frames=2400
for i in 1 2; do
    {
        echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        echo "at 700 click-path UserInterface/MainHubScreen/FacebookButton"
        echo "at 780 click-path $popup/Body/LoggedOut/LinkButton"
        echo "at 900 click-path UserInterface/PromptContinue/Tray/Button"
        echo "at 960 click-path $popup/CloseButton"
        echo "at 1040 click-path UserInterface/MainHubScreen/PlayButton"
        for f in $(seq 1050 10 $frames); do echo "at $f screenshot $work/w$i-$f.png"; done
    } >"$work/w$i.txt"
    name=$([ $i = 1 ] && echo Dana || echo Eli)
    QG_FACEBOOK_TOKEN=fb-token-$i open_window $i $name $frames --dt 0.0166667 --log-level info
done
both_shown() {
    grep -q "The opponent's picture is shown" "$work/w1.log" &&
        grep -q "The opponent's picture is shown" "$work/w2.log"
}
wait_while_progressing 60 "$work" both_shown "${windows[@]}" ||
    fail "the two versus screens did not both show the other's picture (see $work/w*.log)"
# The picture a second after each versus screen opened: the frames are in.
shot_of() {  # window
    local versus
    versus=$(grep -o "versus .* at frame [0-9]*" "$work/w$1.log" | head -1 | grep -o '[0-9]*$')
    [ -n "$versus" ] && echo "$work/w$1-$(( (versus + 60 + 9) / 10 * 10 )).png"
}
both_shot() {
    local a b
    a=$(shot_of 1) && b=$(shot_of 2) && [ -s "$a" ] && [ -s "$b" ]
}
wait_while_progressing 60 "$work" both_shot "${windows[@]}" ||
    fail "no pictures of both versus screens (see $work/w*.log)"
for i in 1 2; do
    grep -q "running headless" "$work/w$i.log" && fail "window $i did not open"
    grep -q "Grabbed profile picture" "$work/w$i.log" || fail "window $i has no picture of its own"
    cp "$(shot_of $i)" "$shots/window$i-versus.png"
done
stop_windows "${windows[@]}"
for i in 1 2; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/w$i.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "window $i logged: $warnings"
done
echo "facebook portraits: passed; pictures in $shots"
