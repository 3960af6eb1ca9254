#!/usr/bin/python3
"""Writes the click-and-swipe script of a new player's taught first run:
the first-run choice with its lesson, the first match of kingdom 0 with its
coin-flip, swipe, timer and recipe lessons and no countdown, the end screen,
the leaderboard's lesson and the idle minigame's four lessons with their
rewards, to the point the script hands the player the upgrade lesson.

With a fixed seed the game plays the same run for the same input. The
script grows one answer at a time, as match_script.py does: run headless
with the script so far, take the first event the script has not answered
(a tutorial popup opening or closing, a move to make, the end screen's
reveal finished), answer it a moment later, run again; until the idle
lessons are over.

  tutorial_script.py EXE DATA_DIR SEED OUT_SCRIPT
"""
import re
import shutil
import subprocess
import sys

UI = "UserInterface"
PLAY = UI + "/InitScreen/Main/PlayButton"
INTRO = UI + "/IntroTruckSelect"
WALL = UI + "/TutorialPopup/ClickWall"
CALLOUT = UI + "/TutorialPopup/ScreenRect/{}/Button"
HUB = UI + "/MainHubScreen"
COLLECT = UI + "/ProgressionRewards/Tray/CollectButton"
CONTINUE = UI + "/EndGameScreen/Buttons/Row/ContinueButton"
BOARD_CLOSE = UI + "/Leaderboard/Tray/CloseButton"

OPENS = re.compile(r"\[ScreenTutorialPopup\] Step (\w+) \(-?\d+\) opens at frame (\d+)")
CLOSES = re.compile(r"\[ScreenTutorialPopup\] Closing step (\w+) \(-?\d+\) at frame (\d+)")
MOVE = re.compile(r"\[ComputerMatch\] Move at frame (\d+): swipe (-?\d+) (-?\d+) to (-?\d+) (-?\d+)")
REVEALED = re.compile(r"\[ScreenEndGame\] Reveal finished at frame (\d+)")
GRANTED = re.compile(r"\[ScreenProgressionRewards\] Shown and granted: .* at frame (\d+)")
DONE = "Closing step IDLE_GAME_OVERVIEW_4"
MAX_FRAMES = 60000
MAX_ROUNDS = 160

# The first launch's first-run choice: the lesson tapped away, a chef, the
# first truck, confirmed; then Play on the hub.
PREFIX = [
    f"at 310 click-path {PLAY}",
    f"at 545 click-path {WALL}",
    f"at 560 click-path {INTRO}/NextButton",
    f"at 600 click-path {INTRO}/TruckStep/Truck0",
    f"at 700 click-path {INTRO}/NextButton",
    f"at 750 click-path {INTRO}/Confirm/Tray/Yes",
    f"at 920 click-path {HUB}/PlayButton",
]
# Taps on the wall for each page of these steps.
WALL_PAGES = {"COIN_FLIP": 1, "GAMEPLAY_TURN_TIMER": 1, "GAMEPLAY_RECIPE": 2,
              "FTUE_REWARD_CHECKPOINT_1": 2, "IDLE_GAME_OVERVIEW": 1, "IDLE_GAME_OVERVIEW_3": 3}
CALLOUTS = {"IDLE_GAME_OVERVIEW_2": "IdleStartCallout", "IDLE_GAME_OVERVIEW_4": "IdleRushCallout"}
READ = 40          # frames a page is read before the tap
ANSWER_AFTER = 24  # frames between a move's start and the swipe


def swipe(frame, x, y, x2, y2):
    dx, dy = x2 - x, y2 - y
    return [f"at {frame} down {x} {y}",
            f"at {frame + 1} move {x + dx // 2} {y + dy // 2}",
            f"at {frame + 2} move {x2} {y2}",
            f"at {frame + 5} up {x2} {y2}"]


def run(exe, data, seed, lines, path):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    shutil.rmtree(data, ignore_errors=True)
    out = subprocess.run([exe, "--headless", "--frames", str(MAX_FRAMES), "--dt", "0.0166667",
                          "--data-dir", data, "--script", path, "--seed", str(seed),
                          "--move-log", "--log-level", "info"],
                         capture_output=True, text=True)
    return out.stdout + out.stderr


def events(log):
    """Every event in the order of its frame: (frame, kind, detail)."""
    found = []
    for line in log.splitlines():
        if m := OPENS.search(line):
            found.append((int(m.group(2)), "opens", m.group(1)))
        elif m := CLOSES.search(line):
            found.append((int(m.group(2)), "closes", m.group(1)))
        elif m := MOVE.search(line):
            found.append((int(m.group(1)), "move", tuple(int(v) for v in m.groups()[1:])))
        elif m := REVEALED.search(line):
            found.append((int(m.group(1)), "revealed", None))
        elif m := GRANTED.search(line):
            found.append((int(m.group(1)), "granted", None))
    found.sort(key=lambda e: e[0])
    return found


def answer(event, lesson_open):
    frame, kind, detail = event
    if kind == "opens" and detail in WALL_PAGES:
        return [f"at {frame + READ * (i + 1)} click-path {WALL}"
                for i in range(WALL_PAGES[detail])]
    if kind == "opens" and detail in CALLOUTS:
        return [f"at {frame + READ} click-path {CALLOUT.format(CALLOUTS[detail])}"]
    if kind == "granted":
        return [f"at {frame + 90} click-path {COLLECT}"]
    if kind == "closes" and detail == "FTUE_REWARD_CHECKPOINT_1":
        # The leaderboard it stood on, closed once its intro has played.
        return [f"at {frame + 300} click-path {BOARD_CLOSE}"]
    if kind == "move":
        # During the recipe lesson the popup holds the board: no swipe.
        if lesson_open == "GAMEPLAY_RECIPE":
            return []
        return swipe(frame + ANSWER_AFTER, *detail)
    if kind == "revealed":
        return [f"at {frame + 420} click-path {CONTINUE}"]
    return []


def main(argv):
    exe, data, seed, out = argv[1:5]
    lines = list(PREFIX)
    answered = set()
    for _ in range(MAX_ROUNDS):
        log = run(exe, data, seed, lines, out)
        if "Script check failed" in log:
            print("\n".join(l for l in log.splitlines() if "Script check failed" in l))
            sys.exit("tutorial_script: a check failed")
        if DONE in log:
            print(f"tutorial_script: {len(lines)} lines, the idle lessons are over")
            return
        lesson = None
        pending = None
        for event in events(log):
            if event[1] == "opens":
                lesson = event[2]
            elif event[1] == "closes":
                lesson = None
            key = (event[0], event[1], str(event[2]))
            if key in answered:
                continue
            answered.add(key)
            reply = answer(event, lesson)
            if reply:
                pending = reply
                break
        if not pending and "Closing step FTUE_REWARD_CHECKPOINT_1" in log and \
                "Step IDLE_GAME_OVERVIEW " not in log:
            # The leaderboard's rewards collected, the hub is free: the idle
            # sign's first tap.
            last = max(int(l.split()[1]) for l in lines)
            pending = [f"at {last + 200} click-path {HUB}/IdleSign/IdleButton"]
        if not pending:
            tail = "\n".join(log.splitlines()[-30:])
            sys.exit("tutorial_script: nothing left to answer and the lessons not over\n" + tail)
        lines += pending
        lines.sort(key=lambda l: int(l.split()[1]))
    sys.exit("tutorial_script: too many rounds")


if __name__ == "__main__":
    main(sys.argv)
