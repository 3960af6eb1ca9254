#!/usr/bin/env bash
# A quest met by a real match against the computer is claimed in the quest
# log by clicks only, and pays once across a restart. The save starts one
# match short of a "play matches" quest (given today, so a claimed card
# stays in the log). The window plays the whole match (the script from
# match_script.py), Continue on the end screen, opens the quest log and
# claims the card; a second run on the same save opens the log again,
# where the card reads claimed with no claim button: the coins stay.
# Screenshots of the log before and after the claim and after the restart
# must not be near-flat; no run logs a warning.
# Usage: quest_claim_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=4
kingdom=1
quest=7  # play 3 matches, 100 coins
card=UserInterface/QuestLog/Tray/Content/Card1

. "$(dirname "$0")/prelude.sh"
window_test "quest claim" "$work"

returning_player "$work/save" "questIDs=[1,$quest,27]" \
    dailyRewardResetDate=tomorrow
# All three given today (an undated one makes the hub draw new quests); the
# matches quest two of three played and not a starting quest.
"$python" - "$work/save" $quest <<'PY' || fail "the quest record could not be set"
import datetime, glob, json, sys
path = glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]
data = json.load(open(path))
quests = data["questDatas"]
today = datetime.date.today().strftime("%Y-%m-%dT00:00:00.0000000+00:00")
for record in quests["m_values"]:
    if record["id"] in data["questIDs"]:
        record["dateCreated"] = today
    if record["id"] == int(sys.argv[2]):
        record.update(progressTracker=2, isOriginalQuest=False)
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
coins() {
    "$python" -c "import glob,json,sys; print(json.load(open(glob.glob(sys.argv[1]+'/PlayerData-*.dat')[0]))['coins'])" "$1"
}
progress() {
    "$python" -c "
import glob,json,sys
d=json.load(open(glob.glob(sys.argv[1]+'/PlayerData-*.dat')[0]))['questDatas']['m_values']
r=[q for q in d if q['id']==int(sys.argv[2])][0]
print(r['progressTracker'], r['claimed'])" "$1" $quest
}

"$python" "$here/match_script.py" "$exe" "$work/probe" $seed $kingdom "$work/match.txt" \
    "$work/save" || fail "no script for a whole match"
rm -rf "$work/probe"
cp -r "$work/save" "$work/probe"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/probe" --script "$work/match.txt" \
    --match $kingdom --seed $seed --move-log >"$work/headless.log" 2>&1
end=$(grep -o "END_GAME_OPEN: [^,]*, likes [0-9]* to [0-9]* at frame [0-9]*" "$work/headless.log" |
    head -1 | grep -o '[0-9]*$')
[ -n "$end" ] || fail "the scripted match does not reach its end screen headless"

# After the end screen: Continue, the kingdom leaderboard's count-up (closed
# once it is done), the hub, the quest log, the claim. Continue once the
# reveal has shown each reward.
cont=$((end + 660)) board=$((end + 1140)) log=$((end + 1260)) claim=$((end + 1380))
frames=$((end + 1620))
{
    cat "$work/match.txt"
    echo "at $cont click-path UserInterface/EndGameScreen/Buttons/Row/ContinueButton"
    echo "at $board click-path UserInterface/Leaderboard/Tray/CloseButton"
    echo "at $log click-path UserInterface/MainHubScreen/QuestLogButton"
    echo "at $((claim - 10)) screenshot $work/log_before.png"
    echo "at $claim click-path $card/ClaimButton"
    echo "at $((claim + 100)) expect-active $card/ClaimButton false"
    echo "at $((claim + 100)) expect-text $card/Description Claimed!"
    echo "at $((claim + 120)) screenshot $work/log_claimed.png"
} >"$work/window.txt"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "quest claim test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
rm -rf "$work/window"
cp -r "$work/save" "$work/window"
before=$(coins "$work/window")
in_window "$exe" --frames $frames \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" --match $kingdom \
    --seed $seed --move-log --log-level info >"$work/window.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "END_GAME_OPEN" "$work/window.log" || fail "the match in the window did not end"
read -r count claimed <<<"$(progress "$work/window")"
[ "$count" -ge 3 ] || fail "the match did not count for the quest (progress $count)"
[ "$claimed" = "True" ] || fail "the quest was not claimed in the log"
paid=$(coins "$work/window")
ended=$(grep -o "\[ScreenEndGame\] [WL][a-z]* with [0-9]* likes: +[0-9]* coins" "$work/window.log" | head -1 | grep -o "+[0-9]*" | grep -o "[0-9]*")
[ -n "$ended" ] || fail "the end screen paid no coins"
[ "$paid" -eq $((before + ended + 100)) ] ||
    fail "coins $before -> $paid; expected the match's $ended and the quest's 100 once"

# A restart: the log shows the claimed card, with nothing left to claim.
{
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 700 click-path UserInterface/MainHubScreen/QuestLogButton"
    echo "at 800 expect-active $card/ClaimButton false"
    echo "at 800 expect-text $card/Description Claimed!"
    echo "at 900 screenshot $work/log_restart.png"
} >"$work/restart.txt"
in_window "$exe" --frames 960 \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/restart.txt" --log-level info \
    >"$work/restart.log" 2>&1 || fail "the restart exited with $?"
[ "$(coins "$work/window")" -eq "$paid" ] || fail "the claim paid again after the restart"

for log in headless window restart; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done
for name in log_before log_claimed log_restart; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "quest claim test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "quest claim test: passed"
exit 0
