#!/usr/bin/python3
"""Writes the click-and-swipe script of a whole match against the computer.

With a fixed seed the game plays the same match for the same input, and
with --move-log it names, at each of the local player's moves, the best
swipe for the board as it stands (and a recipe that can fire, with where
to tap it). The script grows one answer at a time (the first ready recipe
is tapped once, every other move is a swipe):
run headless with the script so far, take the first move the script has
not answered yet, answer it with that swipe a moment later, run again;
until the match has ended.

  match_script.py EXE DATA_DIR SEED KINGDOM OUT_SCRIPT [START_DATA_DIR]

Each run starts from a copy of START_DATA_DIR (a save) when given, else
from no save at all.
"""
import re
import shutil
import subprocess
import sys

PLAY = "UserInterface/InitScreen/Main/PlayButton"
MOVE = re.compile(r"\[ComputerMatch\] Move at frame (\d+): swipe (-?\d+) (-?\d+) to (-?\d+) (-?\d+)")
READY = re.compile(r"\[ComputerMatch\] Recipe ready at frame (\d+): tap (-?\d+) (-?\d+)")
END = "[ComputerMatch] END_GAME_OPEN"
RECIPE_TAPS = 1        # one recipe fired by a tap, the rest of the moves swipes
ANSWER_AFTER = 24      # frames between a move's start and the swipe
MAX_FRAMES = 60000
MAX_ROUNDS = 120


def swipe(frame, x, y, x2, y2):
    # Down on the tile, drag past the neighbour's centre, hold, let go.
    dx, dy = x2 - x, y2 - y
    return [f"at {frame} down {x} {y}",
            f"at {frame + 1} move {x + dx // 2} {y + dy // 2}",
            f"at {frame + 2} move {x2} {y2}",
            f"at {frame + 5} up {x2} {y2}"]


def run(exe, data, seed, kingdom, lines, path, start):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    shutil.rmtree(data, ignore_errors=True)
    if start:
        shutil.copytree(start, data)
    out = subprocess.run([exe, "--headless", "--frames", str(MAX_FRAMES), "--dt", "0.0166667",
                          "--data-dir", data, "--script", path, "--match", str(kingdom),
                          "--seed", str(seed), "--move-log", "--log-level", "info"],
                         capture_output=True, text=True)
    return out.stdout + out.stderr


def main(argv):
    exe, data, seed, kingdom, out = argv[1:6]
    start = argv[6] if len(argv) > 6 else None
    lines = [f"at 310 click-path {PLAY}"]
    answered = set()
    taps = 0
    for _ in range(MAX_ROUNDS):
        log = run(exe, data, seed, kingdom, lines, out, start)
        moves = [tuple(map(int, m.groups())) for m in MOVE.finditer(log)]
        pending = [m for m in moves if m[0] not in answered]
        if not pending:
            if END not in log:
                sys.stderr.write(log[-3000:])
                print("match_script: the match did not end")
                return 1
            print(f"match_script: {len(answered)} moves; " +
                  [l for l in log.splitlines() if END in l][0])
            return 0
        frame, x, y, x2, y2 = pending[0]
        answered.add(frame)
        ready = [tuple(map(int, m.groups())) for m in READY.finditer(log)]
        ready = [r for r in ready if r[0] == frame]
        if ready and taps < RECIPE_TAPS:
            taps += 1
            _, tx, ty = ready[0]
            lines.append(f"at {frame + ANSWER_AFTER} click {tx} {ty}")
        else:
            lines += swipe(frame + ANSWER_AFTER, x, y, x2, y2)
    print("match_script: too many rounds")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
