#!/usr/bin/env python3
"""The game killed with SIGKILL while it saves, again and again: each run
signs in headless, then keeps changing lasting progress through the console
(coins as a match's reward pays them, a truck unlocked as a purchase does, an
idle run sent) and pausing, which saves every record. A random moment into
the run the process is killed and started again on the same data folder.

After every kill each save file must be there (once it was first written),
not empty, a readable record, and hold at least the coins of the newest
complete file seen during the run (that save or a later one: never an older
copy, never lost); the restarted game must not find an unreadable file.

Usage: game_saves_killed.py GAME ASSETS WORK [KILLS [WORKERS]]
  KILLS in all (default 200), spread over WORKERS data folders run side by
  side (default 4). Exit 0 on success; 1 with the reason otherwise."""
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import threading
import time

RECORDS = ("GameData", "PlayerData", "InventoryData", "SinglePlayerData")
# Frames between two progress changes and their save.
PERIOD = 40
FIRST = 700


class Failure(Exception):
    pass


def write_script(path, loops=4000):
    with open(path, "w") as f:
        f.write("at 310 click-path UserInterface/InitScreen/Main/PlayButton\n")
        for i in range(loops):
            at = FIRST + i * PERIOD
            command = ("give coins 1", "give coins 1", "give truck %d" % (i % 6),
                       "give idle %d" % (1 + i % 5))[i % 4]
            f.write("at %d key BackQuote\n" % at)
            f.write("at %d text %s\n" % (at + 10, command))
            f.write("at %d key Enter\n" % (at + 20))
            f.write("at %d key BackQuote\n" % (at + 30))
            f.write("at %d pause true\n" % (at + 32))
            f.write("at %d pause false\n" % (at + 33))


def read_record(path):
    """The record in the file, or None when missing; raises Failure when the
    file is there but empty or not a record."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    if not data:
        raise Failure("%s is empty" % path)
    try:
        record = json.loads(data)
    except ValueError as e:
        raise Failure("%s is not readable: %s" % (path, e))
    if not isinstance(record, dict) or "saveTimestamp" not in record:
        raise Failure("%s is not a save record" % path)
    return record


def record_files(data):
    found = {}
    for name in RECORDS:
        paths = glob.glob(os.path.join(data, name + "-*.dat"))
        if paths:
            found[name] = paths[0]
    return found


class Worker:
    def __init__(self, game, assets, work, number, kills, seed):
        self.game, self.assets, self.kills = game, assets, kills
        self.folder = os.path.join(work, "w%d" % number)
        self.data = os.path.join(self.folder, "data")
        os.makedirs(self.folder, exist_ok=True)
        self.script = os.path.join(self.folder, "script.txt")
        write_script(self.script)
        self.random = random.Random(seed)
        self.error = None
        self.runs = self.checked = self.saves_seen = self.mid_write = 0
        self.coins = 0  # newest complete coins seen
        self.ever = set()  # records whose file has been written

    def start(self, log_path, frames):
        env = dict(os.environ, QG_ASSETS=self.assets, ASAN_OPTIONS="detect_leaks=0")
        env.pop("DISPLAY", None)
        env.pop("QG_SERVER_HOST", None)
        log = open(log_path, "w")
        proc = subprocess.Popen(
            [self.game, "--headless", "--data-dir", self.data, "--assets", self.assets,
             "--frames", str(frames), "--script", self.script, "--log-level", "warning"],
            stdout=log, stderr=subprocess.STDOUT, env=env)
        return proc, log

    def watch(self, files):
        """Reads the player's file once: a complete save seen."""
        path = files.get("PlayerData")
        if not path:
            return
        try:
            with open(path, "rb") as f:
                record = json.loads(f.read())
        except (OSError, ValueError):
            return  # a reader can race the first write; the check after the kill decides
        coins = record.get("coins", 0)
        if coins > self.coins:
            self.coins = coins
            self.saves_seen += 1

    def check(self, log_path):
        files = record_files(self.data)
        for name in self.ever:
            if name not in files:
                raise Failure("run %d: %s is gone" % (self.runs, name))
        for name, path in files.items():
            record = read_record(path)
            self.ever.add(name)
            if name == "PlayerData" and record.get("coins", 0) < self.coins:
                raise Failure("run %d: PlayerData holds %d coins; a complete save had %d" %
                              (self.runs, record.get("coins", 0), self.coins))
            if name == "PlayerData":
                self.coins = record.get("coins", 0)
        corrupt = glob.glob(os.path.join(self.data, "*.corrupt"))
        if corrupt:
            raise Failure("run %d: the game found unreadable saves: %s" % (self.runs, corrupt))
        with open(log_path, errors="replace") as f:
            text = f.read()
        if "unreadable" in text or "Cannot write save file" in text:
            raise Failure("run %d: %s" % (self.runs, text[-2000:]))
        self.checked += 1

    def run(self):
        try:
            for k in range(self.kills):
                self.runs += 1
                log_path = os.path.join(self.folder, "run.log")
                began = time.time()
                proc, log = self.start(log_path, 10 ** 7)
                # Start-up takes the first few tenths of a second; the saves
                # go on from there.
                deadline = time.monotonic() + self.random.uniform(0.25, 1.0)
                while time.monotonic() < deadline and proc.poll() is None:
                    self.watch(record_files(self.data))
                    time.sleep(0.005)
                if proc.poll() is not None:
                    log.close()
                    raise Failure("run %d ended by itself (%s): %s" %
                                  (self.runs, proc.returncode, open(log_path).read()[-2000:]))
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                log.close()
                # A temporary file left behind: the kill fell inside a write.
                if any(os.path.getmtime(t) >= began
                       for t in glob.glob(os.path.join(self.data, "*.tmp"))):
                    self.mid_write += 1
                self.check(log_path)
            # A last run that ends by itself reads what the kills left.
            self.runs += 1
            log_path = os.path.join(self.folder, "last.log")
            proc, log = self.start(log_path, 1000)
            try:
                proc.wait(120)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
                raise Failure("the last run did not end")
            log.close()
            if proc.returncode != 0:
                raise Failure("the last run failed: %s" % open(log_path).read()[-2000:])
            self.check(log_path)
        except Failure as e:
            self.error = "%s: %s" % (self.folder, e)


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    game, assets, work = sys.argv[1:4]
    kills = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    workers = int(sys.argv[5]) if len(sys.argv) > 5 else 4
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    seed = int(os.environ.get("QG_KILL_SEED", "0")) or random.SystemRandom().randrange(1 << 30)
    started = time.monotonic()
    pool = [Worker(game, assets, work, i, kills // workers + (i < kills % workers), seed + i)
            for i in range(workers)]
    threads = [threading.Thread(target=w.run) for w in pool]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    errors = [w.error for w in pool if w.error]
    print("game saves killed: seed %d, %d kills, %d restarts, %d checks of every save file, "
          "%d newer complete saves seen, %d kills inside a write, coins at the end %s, %.1f s" %
          (seed, sum(w.runs - 1 for w in pool), sum(w.runs for w in pool),
           sum(w.checked for w in pool), sum(w.saves_seen for w in pool),
           sum(w.mid_write for w in pool),
           [w.coins for w in pool], time.monotonic() - started))
    if errors:
        print("FAILED (QG_KILL_SEED=%d repeats the moments):\n%s" % (seed, "\n".join(errors)))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
