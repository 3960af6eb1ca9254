#!/usr/bin/env bash
# The two prompts over a campaign level, reached by play in a window: a
# save at the first city's fifteenth level (the fourteen before it cleared,
# 20 diamonds) plays it by itself at the lowest skill (--autoplay 0). A tap
# on a spent recipe opens the refill prompt, whose diamond pays 1 and makes
# the recipe ready; the level's 32 moves run out, the out-of-moves prompt
# opens, its Buy pays 5 for five more moves and the level plays on to its
# end. The run is probed headless first for the frames the prompts open at.
# Screenshots must not be near-flat; no run logs a warning.
# Usage: campaign_prompts_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=3
level=15
map=UserInterface/SinglePlayer/Root/Cities/Current/Nodes
recipe=GameStateGameplay1p/MatchCanvas/RecipeCanvas/RecipeButton

. "$(dirname "$0")/prelude.sh"
window_test "campaign prompts" "$work"

returning_player "$work/save" dailyRewardResetDate=tomorrow diamonds=20
# The campaign's record is written once the map has been open.
"$exe" --headless --frames 860 --dt 0.0166667 --data-dir "$work/save" --log-level error \
    --script <(echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
        echo "at 700 click-path UserInterface/MainHubScreen/SinglePlayerButton") \
    >"$work/map.log" 2>&1 || fail "the map run exited with $?"
"$python" - "$work/save" $level <<'PY' || fail "the campaign record could not be set"
import glob, json, sys
path = glob.glob(sys.argv[1] + "/SinglePlayerData-*.dat")[0]
data = json.load(open(path))
city = [c for c in data["cityDatas"]["m_values"] if c["id"] == 0][0]
# A map seen once but never played keeps no levels yet: the map fills them in.
while len(city["zoneNodes"]) < 16:
    city["zoneNodes"].append({"IsCleared": False, "UnlockNextNode": False, "NumStars": 0,
                              "CoinRequirementToStart": 0,
                              "FollowerValue": 100 + 15 * len(city["zoneNodes"])})
for node in city["zoneNodes"][:int(sys.argv[2]) - 1]:
    node.update(IsCleared=True, UnlockNextNode=True, NumStars=max(node["NumStars"], 1))
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
diamonds() {
    "$python" -c "import glob,json,sys; print(json.load(open(glob.glob(sys.argv[1]+'/PlayerData-*.dat')[0]))['diamonds'])" "$1"
}
at() {  # $1 log, $2 pattern ending in "at frame": the first such frame
    grep -o "$2 [0-9]*" "$1" | grep -o '[0-9]*$' | head -1
}
run() {  # $1 data folder, $2 script, $3 frames, $4 log, $5 headless or window
    local mode=()
    [ "$5" = headless ] && mode=(--headless)
    local go=("$exe" "${mode[@]}" --frames "$3" --dt 0.0166667 --data-dir "$1" --script "$2"
        --autoplay 0 --seed $seed --log-level info)
    if [ "$5" = headless ]; then
        "${go[@]}" >"$4" 2>&1 || fail "the run $4 exited with $?"
    else
        in_window "${go[@]}" >"$4" 2>&1 || fail "the run $4 exited with $?"
    fi
    if grep -v "No sound device" "$4" | grep -q '^\[warning\]\|^\[error\]'; then
        fail "the run $4 logged: $(grep '^\[warning\]\|^\[error\]' "$4" | grep -v 'No sound device' | head -3)"
    fi
}

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "campaign prompts test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi

# The refill early in the level, while the player moves by itself.
refill=3000
play() {
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/SinglePlayerButton"
    echo "at 820 click-path $map/Level$level/Button"
    echo "at 920 click-path UserInterface/SinglePlayerLevelConfirm/Tray/PlayButton"
    echo "at $refill click-path $recipe"
    echo "at $((refill + 60)) click-path UserInterface/RecipeSpentPrompt/Tray/DiamondButton"
}
play >"$work/probe.txt"
rm -rf "$work/probe" && cp -r "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" 10000 "$work/probe.log" headless
offered=$(at "$work/probe.log" "\[ScreenBuyRecipeRefill\] Recipe slot [0-9]* offered at frame")
[ -n "$offered" ] || fail "a tap on the spent recipe opened no refill prompt"
out=$(at "$work/probe.log" "\[ScreenOutOfMoves\] Zone $level is out of moves at frame")
[ -n "$out" ] || fail "the level at the lowest skill never ran out of moves"
buy=$((out + 60))
{
    play
    echo "at $buy click-path UserInterface/OutOfMovesPrompt/Tray/DiamondButton"
} >"$work/probe.txt"
rm -rf "$work/probe" && cp -r "$work/save" "$work/probe"
run "$work/probe" "$work/probe.txt" $((buy + 3000)) "$work/probe.log" headless
end=$(at "$work/probe.log" "\[ScreenEndGame1P\] Level $level [a-z]*, .* at frame")
[ -n "$end" ] || fail "the level did not play on to its end after the bought moves"
moves=$(grep -c "\[Autoplay\] Settled" "$work/probe.log")
[ "$moves" -gt 32 ] || fail "no move was played after the bought moves ($moves settled)"

{
    play
    echo "at $((offered + 30)) screenshot $work/refill_prompt.png"
    echo "at $((refill + 120)) screenshot $work/refill_paid.png"
    echo "at $((out + 40)) screenshot $work/out_of_moves.png"
    echo "at $buy click-path UserInterface/OutOfMovesPrompt/Tray/DiamondButton"
    echo "at $((buy + 90)) screenshot $work/moves_bought.png"
    echo "at $((end + 240)) screenshot $work/level_end.png"
} >"$work/window.txt"
rm -rf "$work/window" && cp -r "$work/save" "$work/window"
run "$work/window" "$work/window.txt" $((end + 260)) "$work/window.log" window
grep -q "\[ScreenEndGame1P\] Level $level " "$work/window.log" ||
    fail "the window's level did not reach its end screen"
left=$(diamonds "$work/window")
[ "$left" = "14" ] || fail "diamonds 20 -> $left; expected 1 for the refill and 5 for the moves"

for name in refill_prompt refill_paid out_of_moves moves_bought level_end; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.85 else 1)" ||
        fail "$name.png is near-flat"
done
echo "campaign prompts test: passed"
exit 0
