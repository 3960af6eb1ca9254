#!/usr/bin/env bash
# The vote event end to end against quilogrubble-server on 127.0.0.1, by
# clicks only in a real window: the hub asks the event's question at start
# and the answer is saved; a finished match (headless, the local player
# moving by itself) posts its point to the server's web service; the hub's
# scores button shows the server's tallies; once the server publishes a
# newer question, the hub shows the old result, the winning answer's prize
# is collected through the reward reveal and the new question follows. The
# saved record keeps the prize and the new answer. Screenshots of each
# screen must not be near-flat; no run logs a warning beyond the missing
# sound device.
# Usage: vote_event_test.sh <quilogrubble> <quilogrubble-server> <assets> <work folder> [shots folder]
set -u

exe=${1:?path of the game executable}
server=${2:?path of the server executable}
assets=$(cd "${3:?assets folder}" && pwd)
work=${4:?work folder}
shots=${5:-}

. "$(dirname "$0")/prelude.sh"
window_test "vote event" "$work"
shots=${shots:-$work}
mkdir -p "$shots"

need_tools xvfb-run

# Question 1 (the shipped file), and later the same file with question 2.
"$python" - "$assets/server" "$work" <<'PY'
import json, sys
source, work = sys.argv[1:3]
vote = json.load(open(source + "/zuzuDevaviJson.json"))
assert [e["id"] for e in vote["entries"]] == [1]
json.dump(vote, open(work + "/vote1.json", "w"))
second = dict(vote["entries"][0], id=2, questionText_En="Breakfast or dinner?",
              answerOneText_En="Breakfast", answerTwoText_En="Dinner")
vote["entries"].append(second)
json.dump(vote, open(work + "/vote2.json", "w"))
PY
. "$here/../online/game_server.sh"
server_pid=
trap 'kill $server_pid 2>/dev/null; kill $(jobs -p) 2>/dev/null' EXIT
start_server() { # vote file number; the data and the key stay
    start_game_server "$server" "$assets" "$work" info \
        "{\"vote_event_file\": \"$work/vote$1.json\"}" || fail "the server did not start"
    export_game_server
}
tally() { # question id -> the server's "a;b"
    "$python" - "$web" "$1" <<'PY'
import sys, urllib.request
r = urllib.request.urlopen("http://127.0.0.1:%s/zuzuDevavi/getScore" % sys.argv[1],
                           data=("teamid=" + sys.argv[2]).encode(), timeout=10)
print(r.read().decode())
PY
}
saved() { # python expression over p (the player record)
    "$python" - "$work/data" "$1" <<'PY'
import glob, json, sys
p = json.load(open(glob.glob(sys.argv[1] + "/PlayerData-*.dat")[0]))
print(eval(sys.argv[2]))
PY
}
window() { # script frames log
    xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --frames "$2" --dt 0.0166667 \
        --data-dir "$work/data" --assets "$assets" --script "$1" --log-level info >"$3" 2>&1 ||
        fail "the game exited with $? (see $3)"
    grep -q "running headless" "$3" && fail "the game did not open a window"
    grep "Script check\|Vedudezar\|Rudevezoz\|ZuzuDevavi\|ScreenProgressionRewards" "$3"
    grep -q "Script check failed" "$3" && fail "a scripted check failed (see $3)"
    warnings=$(grep "^\[warning\]\|^\[error\]" "$3" | grep -v "No sound device")
    [ -z "$warnings" ] || fail "$3 logged: $warnings"
}
export SDL_AUDIODRIVER=none
ui=UserInterface
play=$ui/InitScreen/Main/PlayButton

start_server 1
returning_player "$work/data" dailyRewardResetDate=tomorrow diamonds=0 \
    lastRudevezozIdAnswered=0 rudevezozSelection=0

# 1. The hub asks question 1; the player picks answer one.
cat >"$work/ask.txt" <<EOS
at 310 click-path $play
at 700 expect-text $ui/RudevezozQuestion/Tray/AnswerOne/Text Cheese
at 700 screenshot $shots/vote_question.png
at 710 click-path $ui/RudevezozQuestion/Tray/AnswerOne
at 800 screenshot $shots/vote_answered_hub.png
EOS
window "$work/ask.txt" 820 "$work/ask.log"
[ "$(saved "(p['lastRudevezozIdAnswered'], p['rudevezozSelection'])")" = "(1, 1)" ] ||
    fail "the answer was not saved"

# 2. A match against the computer to its end, headless: its point is posted.
[ "$(tally 1)" = "0;0" ] || fail "the server counted points before any match"
"$exe" --headless --frames 7000 --dt 0.0166667 --data-dir "$work/data" --assets "$assets" \
    --script <(echo "at 310 click-path $play") --match 1 --autoplay --seed 4 \
    --log-level info >"$work/match.log" 2>&1 || fail "the match run exited with $?"
grep -q "\[ScreenEndGame\] \(Won\|Lost\)" "$work/match.log" || fail "the match did not end"
for _ in $(seq 50); do [ "$(tally 1)" = "1;0" ] && break; sleep 0.1; done
[ "$(tally 1)" = "1;0" ] || fail "the finished match posted no point (server: $(tally 1))"

# 3. The hub's scores button shows the server's tallies.
cat >"$work/scores.txt" <<EOS
at 310 click-path $play
at 660 click-path $ui/MainHubScreen/RudevezozButton
at 760 expect-text $ui/RudevezozResults/Tray/AnswerOne/Score 1
at 760 expect-text $ui/RudevezozResults/Tray/AnswerTwo/Score 0
at 760 screenshot $shots/vote_results_running.png
at 770 click-path $ui/RudevezozResults/Tray/CloseButton
EOS
window "$work/scores.txt" 860 "$work/scores.log"

# 4. Question 2 is published: the hub shows question 1's result, answer one
#    won, its prize is collected through the reveal, and question 2 follows.
kill $server_pid
wait $server_pid 2>/dev/null
start_server 2
cat >"$work/prize.txt" <<EOS
at 310 click-path $play
at 700 expect-text $ui/RudevezozResults/Tray/AnswerOne/Score 1
at 700 expect-active $ui/RudevezozResults/Tray/AnswerOne/Winner true
at 700 screenshot $shots/vote_results_over.png
at 710 click-path $ui/RudevezozResults/Tray/CollectButton
at 790 screenshot $shots/vote_prize_reveal.png
at 800 click-path $ui/ProgressionRewards/Tray/CollectButton
at 860 expect-text $ui/InventoryDisplayScreen/Bar/Diamonds/Count 25
at 870 click-path $ui/RudevezozResults/Tray/CloseButton
at 960 expect-text $ui/RudevezozQuestion/Tray/AnswerOne/Text Breakfast
at 960 screenshot $shots/vote_next_question.png
at 970 click-path $ui/RudevezozQuestion/Tray/AnswerTwo
at 1040 screenshot $shots/vote_done_hub.png
EOS
window "$work/prize.txt" 1060 "$work/prize.log"
grep -q "Shown and granted: DIAMOND 25" "$work/prize.log" || fail "the prize was not granted"
[ "$(saved "(p['diamonds'], p['lastRudevezozIdAnswered'], p['rudevezozSelection'])")" = "(25, 2, 2)" ] ||
    fail "the prize or the new answer is not saved: $(saved "(p['diamonds'], p['lastRudevezozIdAnswered'], p['rudevezozSelection'])")"

for name in vote_question vote_answered_hub vote_results_running vote_results_over \
    vote_prize_reveal vote_next_question vote_done_hub; do
    [ -s "$shots/$name.png" ] || fail "$name.png was not written"
    share=$("$python" "$here/picture_stats.py" coverage "$shots/$name.png")
    echo "vote event test: the eight commonest colours cover $share of $name.png"
    "$python" -c "import sys; sys.exit(0 if float('$share') < 0.80 else 1)" ||
        fail "$name.png is near-flat"
done
echo "vote event test: passed"
exit 0
