#!/usr/bin/env bash
# The two-player end screen after a real match against the computer, by
# clicks only: the window plays the whole match (the script from
# match_script.py), the end screen shows the victory title, reveals each
# reward in turn (the coins flying to the currency bar), then its buttons;
# the quest card of the quest the match moved comes in after the
# experience bar; the stats panel opens and closes by its buttons, a tap
# throws confetti where it lands, and the bursts are particles (pictures
# mid-burst); Continue goes back to the hub with the balances saved.
# A second process killed (SIGKILL) during the reveal keeps every reward
# the screen had shown: a restart shows the coins in the hub's bar.
# Screenshots of each phase must not be near-flat; no run logs a warning.
# Usage: end_screen_test.sh <path/to/quilogrubble> <work folder>
set -u

exe=${1:?path of the game executable}
work=${2:?work folder}
seed=4
kingdom=1
quest=7  # play 3 matches

. "$(dirname "$0")/prelude.sh"
window_test "end screen" "$work"

returning_player "$work/save" coins=500 "questIDs=[1,$quest,27]" \
    dailyRewardResetDate=tomorrow
# The matches quest two of three played, given today.
"$python" - "$work/save" $quest <<'PY' || fail "the quest record could not be set"
import datetime, glob, json, sys
path = glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]
data = json.load(open(path))
today = datetime.date.today().strftime("%Y-%m-%dT00:00:00.0000000+00:00")
for record in data["questDatas"]["m_values"]:
    if record["id"] in data["questIDs"]:
        record["dateCreated"] = today
    if record["id"] == int(sys.argv[2]):
        record.update(progressTracker=2, isOriginalQuest=False)
json.dump(data, open(path, "w"), separators=(",", ":"))
PY
saved() { # python expression over p (player) and k (the match's kingdom)
    "$python" - "$1" "$2" $kingdom <<'PY'
import glob, json, sys
p = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
inv = json.load(open(glob.glob(sys.argv[1] + "/InventoryData-*.dat")[0]))["kingdomDatas"]
k = dict(zip(inv["m_keys"], inv["m_values"])).get(int(sys.argv[3]), {})
print(eval(sys.argv[2]))
PY
}

"$python" "$here/match_script.py" "$exe" "$work/probe" $seed $kingdom "$work/match.txt" \
    "$work/save" || fail "no script for a whole match"
rm -rf "$work/probe"
cp -r "$work/save" "$work/probe"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/probe" --script "$work/match.txt" \
    --match $kingdom --seed $seed --move-log >"$work/headless.log" 2>&1
paid=$(grep -o "\[ScreenEndGame\] Won with [0-9]* likes: +[0-9]* coins, +[0-9]* diamonds, +[0-9]* stars at frame [0-9]*" \
    "$work/headless.log" | head -1)
[ -n "$paid" ] || fail "the scripted match does not reach the end screen with a win headless"
read -r coins diamonds stars opened <<<"$(echo "$paid" | grep -o '[0-9]\+' | sed -n '2,5p' | tr '\n' ' ')"
revealed=$(grep -o "\[ScreenEndGame\] Reveal finished at frame [0-9]*" "$work/headless.log" |
    head -1 | grep -o '[0-9]*$')
[ -n "$revealed" ] || fail "the reveal does not finish headless"
echo "end screen test: +$coins coins, +$diamonds diamonds, +$stars stars; opened at $opened, revealed by $revealed"

before_coins=$(saved "$work/save" "p['coins']")
before_diamonds=$(saved "$work/save" "p['diamonds']")
before_stars=$(saved "$work/save" "k.get('stars', 0)")
stats=$((revealed + 430))
cont=$((revealed + 620))
{
    cat "$work/match.txt"
    echo "at $((opened + 12)) screenshot $work/end_0_star_burst.png"
    echo "at $((opened + 140)) screenshot $work/end_1_title.png"
    echo "at $((opened + 200)) screenshot $work/end_2_reveal.png"
    echo "at $((opened + 300)) screenshot $work/end_3_coins_flying.png"
    echo "at $((opened + 380)) screenshot $work/end_4_reveal_next.png"
    echo "at $((revealed + 12)) screenshot $work/end_5_finale_burst.png"
    echo "at $((revealed + 30)) screenshot $work/end_5_buttons.png"
    echo "at $stats click-path UserInterface/EndGameScreen/Stats/StatsButton"
    echo "at $((stats + 40)) screenshot $work/end_5_stats_open.png"
    echo "at $((stats + 40)) expect-active UserInterface/InventoryDisplayScreen true"
    echo "at $((stats + 50)) click-path UserInterface/EndGameScreen/StatsPanel/CloseStatsButton"
    echo "at $((stats + 90)) screenshot $work/end_5_stats_closed.png"
    echo "at $((stats + 100)) click 800 1500"
    echo "at $((stats + 108)) screenshot $work/end_5_confetti.png"
    echo "at $((revealed + 220)) screenshot $work/end_6_quest_card.png"
    echo "at $cont click-path UserInterface/EndGameScreen/Buttons/Row/ContinueButton"
    echo "at $((cont + 300)) screenshot $work/end_7_hub.png"
    echo "at $((cont + 300)) expect-active UserInterface/MainHubScreen true"
    echo "at $((cont + 300)) expect-text UserInterface/InventoryDisplayScreen/Bar/Coins/Count $((before_coins + coins))"
} >"$work/window.txt"

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "end screen test: xvfb-run is not installed; the window part is skipped"
    exit 77
fi
rm -rf "$work/window"
cp -r "$work/save" "$work/window"
in_window "$exe" --frames $((cont + 320)) \
    --dt 0.0166667 --data-dir "$work/window" --script "$work/window.txt" --match $kingdom \
    --seed $seed --move-log --log-level info >"$work/window.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
grep -q "running headless" "$work/window.log" && fail "the game did not open a window"
grep -q "\[ScreenEndGame\] Won with" "$work/window.log" || fail "the window's match did not end on the end screen"
grep -q "\[ScreenEndGame\] Reveal finished" "$work/window.log" || fail "the reveal did not finish"
grep -q "Quest 1 start progress at 2, current progress at 3" "$work/window.log" ||
    fail "the quest card of the match's quest was not shown"
grep -q "\[ScreenEndGame\] Continue at frame" "$work/window.log" || fail "Continue was not pressed"
"$python" - "$work" <<'PY' || fail "the bursts, the stats panel or the confetti do not show"
import sys
from PIL import Image
work = sys.argv[1]
def warm(name, box):
    # Pixels of the bursts' gold, red and confetti colours inside `box` (of the 540x960 picture).
    img = Image.open(f"{work}/{name}.png").convert("RGB").crop(box)
    return sum(1 for r, g, b in img.getdata() if r > 200 and g > 150 and b < 90)
def same(a, b, box):
    ia = Image.open(f"{work}/{a}.png").convert("RGB").crop(box)
    ib = Image.open(f"{work}/{b}.png").convert("RGB").crop(box)
    return sum(1 for p, q in zip(ia.getdata(), ib.getdata()) if p != q)
# The panel covers the bottom of the screen when open, not when closed.
bottom = (40, 700, 500, 950)
if same("end_5_stats_open", "end_5_stats_closed", bottom) < 5000:
    sys.exit("the stats panel did not slide in and out")
# Confetti around the tap (800, 1500 of 1080x1920: 400, 210 of the picture).
if same("end_5_stats_closed", "end_5_confetti", (300, 110, 500, 310)) < 300:
    sys.exit("no confetti where the tap landed")
if warm("end_0_star_burst", (120, 60, 420, 360)) < 200:
    sys.exit("no star burst over the title")
PY
{
    echo "at 310 click-path UserInterface/InitScreen/Main/PlayButton"
    echo "at 800 expect-text UserInterface/InventoryDisplayScreen/Bar/Coins/Count $((before_coins + coins))"
} >"$work/restart.txt"
[ "$(saved "$work/window" "p['coins']")" -eq $((before_coins + coins)) ] ||
    fail "coins $before_coins -> $(saved "$work/window" "p['coins']"); the end screen paid $coins"
[ "$(saved "$work/window" "p['diamonds']")" -eq $((before_diamonds + diamonds)) ] ||
    fail "the diamonds were not saved"
[ "$(saved "$work/window" "k['stars']")" -eq $((before_stars + stars)) ] ||
    fail "the kingdom's stars were not saved"

# Killed mid-reveal: every reward shown so far is in the save.
rm -rf "$work/killed"
cp -r "$work/save" "$work/killed"
"$exe" --headless --frames 60000 --dt 0.0166667 --data-dir "$work/killed" --script "$work/match.txt" \
    --match $kingdom --seed $seed --move-log --log-level info >"$work/killed.log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
    grep -q "\[ScreenEndGame\] Won with" "$work/killed.log" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
grep -q "\[ScreenEndGame\] Won with" "$work/killed.log" || { kill -9 $pid; fail "the killed run never reached the end screen"; }
sleep 1
grep -q "\[ScreenEndGame\] Reveal finished" "$work/killed.log" && echo "end screen test: (the reveal had finished before the kill)"
kill -9 $pid
wait $pid 2>/dev/null
[ "$(saved "$work/killed" "p['coins']")" -eq $((before_coins + coins)) ] ||
    fail "killed mid-reveal: coins $before_coins -> $(saved "$work/killed" "p['coins']"), not +$coins"
[ "$(saved "$work/killed" "k['stars']")" -eq $((before_stars + stars)) ] ||
    fail "killed mid-reveal: the stars were lost"
"$exe" --headless --frames 840 --dt 0.0166667 --data-dir "$work/killed" --script "$work/restart.txt" \
    --log-level info >"$work/restart.log" 2>&1 || fail "the restart after the kill exited with $?"

for log in headless window restart; do
    warnings=$(grep "^\[warning\]\|^\[error\]" "$work/$log.log" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "the $log run logged: $warnings"
done
for name in end_0_star_burst end_1_title end_2_reveal end_3_coins_flying end_4_reveal_next end_5_finale_burst end_5_buttons end_5_stats_open end_5_stats_closed end_5_confetti end_6_quest_card end_7_hub; do
    [ -s "$work/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$work/$name.png")
    echo "end screen test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "end screen test: passed"
exit 0
