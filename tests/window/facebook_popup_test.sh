#!/usr/bin/env bash
# The Facebook connect popup in the game as it is launched, headless and
# offline: opened from the developer console over the first-run screen,
# linked (the in-process Facebook logs in), the linked prompt, the logged-in
# panel with the player's name, an invitation, the unlink and its prompt,
# closed. No warning but the missing loading-overlay package, no token in
# the log.
# Usage: facebook_popup_test.sh <path/to/quilogrubble> <work folder>
set -u
exe=${1:?path of the game executable}
work=${2:?work folder}
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "facebook popup test: FAILED: $*"
    exit 1
}
popup=UserInterface/FacebookConnect/Tray/Body
cat >"$work/script.txt" <<SCRIPT
at 310 click-path UserInterface/InitScreen/Main/PlayButton
# The first-run lesson's page, tapped away: a lesson stays above what opens after it.
at 545 click-path UserInterface/TutorialPopup/ClickWall
at 900 key BackQuote
at 960 text facebook
at 970 key Enter
at 990 key BackQuote
at 1060 expect-active $popup/LoggedOut true
at 1060 expect-active $popup/LoggedIn false
at 1070 click-path $popup/LoggedOut/LinkButton
at 1140 expect-text UserInterface/PromptContinue/Tray/Message Your Facebook account is now linked.
at 1150 click-path UserInterface/PromptContinue/Tray/Button
at 1200 expect-active $popup/LoggedIn true
at 1200 expect-text $popup/LoggedIn/SignedInAs Signed in as Ana
at 1220 click-path $popup/LoggedIn/InviteButton
at 1260 click-path $popup/LoggedIn/UnlinkButton
at 1330 expect-text UserInterface/PromptContinue/Tray/Message Your Facebook account has been unlinked.
at 1340 click-path UserInterface/PromptContinue/Tray/Button
at 1390 expect-active $popup/LoggedOut true
at 1400 click-path UserInterface/FacebookConnect/Tray/CloseButton
SCRIPT
export ASAN_OPTIONS=detect_leaks=0
QG_SERVER_HOST=none "$exe" --headless --frames 1480 --dt 0.0166667 --data-dir "$work/data" \
    --script "$work/script.txt" --log-level info >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; fail "the game exited with $?"; }
grep -q "Script check failed" "$work/run.log" && { grep "Script check failed" "$work/run.log"; fail "a check failed"; }
grep -q "Grabbed profile picture" "$work/run.log" || fail "no profile picture"
grep -q "^\[info\] req1$" "$work/run.log" || fail "the invitation's request id was not logged"
grep -q "fb-token" "$work/run.log" && fail "an access token reached the log"
warnings=$(grep "^\[warning\]" "$work/run.log" | grep -v "screens/screenloading\|No screen template: nothing is opened")
[ -z "$warnings" ] || { echo "$warnings"; fail "unexpected warnings"; }
echo "facebook popup test: linked, invited, unlinked and closed"
