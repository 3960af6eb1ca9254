#!/usr/bin/env python3
"""Two headless game processes play online through quilogrubble-server on
127.0.0.1: both sign in (each as its own Play Games test identity), search in
the same kingdom, handshake and play with --autoplay. Every wait is bounded.

Usage: online_players.py MODE GAME SERVER ASSETS WORK
  match   a whole match, the second process at 30 frames a second; both lists
          of settled-move hashes are equal, both save what their end screens paid
  rematch a match, then one asks for a rematch and the other accepts: the loser
          of the first moves first and the rematch's first hashes agree
  rematch_declined  ... the other declines and leaves: the asker is told both
  kill    one process SIGKILLed mid-match; the other gets the computer and finishes
  stop    one process SIGSTOPped past the 45 s time-out; the other finishes
  rejoin  one process killed and restarted within 45 s rejoins; hashes agree
  dead    the server's heartbeat answers alive:false; both go to the start-up screen
  soak [N [P]]  N matches (default 100), P pairs at a time (default 4), the
          server injecting delays, duplicated and dropped frames
  soak_short  the test run's soak: three matches at once through a relay that
          drops and duplicates more often, so that a few matches meet each fault;
          the matches are won at fewer likes (the kingdoms' win threshold in the
          remote settings) by players taking the best move, so that it ends
          within a minute or so
Exit 0 on success; 1 with the reason and the logs' tails otherwise."""
import json
import os
import re
import secrets
import shutil
import signal
import string
import subprocess
import sys
import time

KINGDOM = 1
SETTLED = re.compile(r"\[Autoplay\] Settled (\d+) hash ([0-9a-f]+)")


class Failure(Exception):
    pass


def wait_for(what, predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.2)
    raise Failure("timed out after %d s waiting for %s" % (seconds, what))


class Server:
    def __init__(self, exe, assets, work, switches=None, identities=0):
        self.work = work
        os.makedirs(work, exist_ok=True)
        self.key = "".join(secrets.choice(string.ascii_lowercase) for _ in range(10))
        with open(os.path.join(assets, "server", "server.json")) as f:
            settings = json.load(f)
        settings["server_key"] = self.key
        settings.pop("data_dir", None)
        # No vote event: its question would open over every new player's
        # hub (the event has its own test, window/vote_event_test.sh).
        settings.pop("vote_event_file", None)
        if switches:
            settings.setdefault("realtime", {}).setdefault("test", {}).update(switches)
        for i in range(identities):  # the soak's many players
            settings["test_identities"]["google"].append(
                {"token": "gpgs-soak-%d" % i, "id": str(300000000000000 + i), "name": "Soak%d" % i})
        self.config = os.path.join(work, "server.json")
        with open(self.config, "w") as f:
            json.dump(settings, f)
        self.log_path = os.path.join(work, "server.log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            [exe, "--config", self.config, "--data-dir", os.path.join(work, "data"),
             "--host", "127.0.0.1", "--port", "0", "--web-port", "0", "--log", "info"],
            stdout=self.log, stderr=self.log)
        pattern = re.compile(r"listening on 127\.0\.0\.1:(\d+) \(web services on port (\d+)\)")
        self.port = None

        def started():
            m = pattern.search(open(self.log_path).read())
            if m:
                self.port = int(m.group(1))
            return self.port is not None or self.proc.poll() is not None
        wait_for("the server to listen", started, 20)
        if self.port is None:
            raise Failure("the server did not start")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


class Player:
    def __init__(self, exe, assets, work, server, number, frames=12000, skill="0.6",
                 token=None, name=None, kingdom=KINGDOM, extra=()):
        self.exe, self.assets, self.server = exe, assets, server
        self.number, self.frames, self.skill = number, frames, skill
        self.token = token or "gpgs-token-%d" % number
        self.name = name or ["Dana", "Eli"][number - 1]
        self.kingdom = kingdom
        self.extra = list(extra)
        self.data = os.path.join(work, "p%d" % number)
        self.script = os.path.join(work, "click-play.txt")
        with open(self.script, "w") as f:
            f.write("at 310 click-path UserInterface/InitScreen/Main/PlayButton\n")
        self.runs = 0
        self.proc = None
        self.log_path = None
        self.start()

    def start(self, search=True):
        self.runs += 1
        self.log_path = "%s-run%d.log" % (self.data, self.runs)
        env = dict(os.environ)
        env.update(QG_SERVER_HOST="127.0.0.1", QG_SERVER_PORT=str(self.server.port),
                   QG_SERVER_KEY=self.server.key, QG_GOOGLE_TOKEN=self.token,
                   QG_GOOGLE_NAME=self.name, QG_ASSETS=self.assets,
                   ASAN_OPTIONS="detect_leaks=0")
        env.pop("DISPLAY", None)
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            [self.exe, "--headless", "--data-dir", self.data, "--assets", self.assets,
             "--frames", str(self.frames), "--script", self.script, "--autoplay", self.skill] +
            (["--find-player", str(self.kingdom)] if search else []) + self.extra,
            stdout=self.log, stderr=subprocess.STDOUT, env=env)

    def text(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def has(self, line):
        return line in self.text()

    def settled(self):
        return [(int(n), h) for n, h in SETTLED.findall(self.text())]

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGCONT)
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def tail(self, lines=25):
        keep = [l for l in self.text().splitlines() if "session" not in l]
        return "\n".join(keep[-lines:])


MATCHED = "[ScreenPvpMatchmaking] Match start against a person"
ERROR_SCREEN = "[GameServer] The start-up screen opens in its error state"
OVER = "[Autoplay] Match over"


def report_failure(what, failure, players):
    print("%s: FAILED: %s" % (what, failure))
    for p in players:
        print("--- player %d (%s)\n%s" % (p.number, p.log_path, p.tail()))


def both_matched(players):
    wait_for("both players to meet", lambda: all(p.has(MATCHED) for p in players), 90)


PAID = re.compile(r"\[ScreenEndGame\] (Won|Lost) with \d+ likes: \+(\d+) coins")


def account_save(player):
    """The account's own save records (not the device's): {kind: record}."""
    records = {}
    for name in os.listdir(player.data):
        for kind in ("PlayerData", "InventoryData", "RemoteSettingsData"):
            if name.startswith(kind + "-"):
                with open(os.path.join(player.data, name)) as f:
                    records[kind] = json.load(f)
    return records


def saved_results(player):
    """The account's save holds what its end screen paid for one match on
    a new account: the coins, some experience, the kingdom's game, win and
    stars. None while it does not; the reason it differs otherwise."""
    paid = PAID.findall(player.text())
    if not paid:
        return None
    won, coins = paid[0][0] == "Won", int(paid[0][1])
    save = account_save(player)
    data, inventory = save.get("PlayerData"), save.get("InventoryData")
    if not data or not inventory:
        return None
    kingdoms = inventory.get("kingdomDatas", {})
    kingdom = dict(zip(kingdoms.get("m_keys", []), kingdoms.get("m_values", []))).get(KINGDOM, {})
    remote = save.get("RemoteSettingsData", {})
    stars = remote.get("starsPerWin", 2) if won else remote.get("starsPerLoss", 1)
    want = {"coins": coins, "games": 1, "wins": 1 if won else 0, "stars": stars}
    got = {"coins": data.get("coins"), "games": kingdom.get("totalGamesPlayed"),
           "wins": kingdom.get("wins"), "stars": kingdom.get("stars")}
    if got == {"coins": 0, "games": 0, "wins": 0, "stars": 0}:
        return None  # not written yet
    if got != want:
        return "player %d saved %s; its end screen paid %s" % (player.number, got, want)
    if not data.get("exp", 0) > 0:
        return None  # the experience comes when the reveal ends
    return ""


def wait_saved(players):
    results = {}

    def all_saved():
        for p in players:
            results[p.number] = saved_results(p)
        return all(r is not None for r in results.values())
    wait_for("both results saved", all_saved, 30)
    wrong = [r for r in results.values() if r]
    if wrong:
        raise Failure("; ".join(wrong))


KINGDOM_RECORD = re.compile(r"New record for '([^']*)' score '(\d+)'")


def server_records(server, board):
    """{owner id: score} of one board in the server's own store."""
    import sqlite3
    data = os.path.join(server.work, "data")
    for name in os.listdir(data):
        if not name.endswith((".db", ".sqlite", ".sqlite3")):
            continue
        db = sqlite3.connect("file:%s?mode=ro" % os.path.join(data, name), uri=True)
        try:
            rows = db.execute("SELECT owner_id, score FROM leaderboard_records "
                              "WHERE leaderboard_id = ?", (board,)).fetchall()
        finally:
            db.close()
        return dict(rows)
    raise Failure("no server store in %s: %s" % (data, os.listdir(data)))


def check_kingdom_records(players):
    """Each end screen wrote its kingdom's stars; the server holds both."""
    wait_for("both kingdom records written",
             lambda: all(KINGDOM_RECORD.search(p.text()) for p in players), 60)
    scores = sorted(int(KINGDOM_RECORD.search(p.text()).group(2)) for p in players)
    stored = server_records(players[0].server, "kingdom-%d" % KINGDOM)
    if len(stored) != 2 or sorted(stored.values()) != scores:
        raise Failure("the server's kingdom-%d records %s; the end screens wrote %s" %
                      (KINGDOM, stored, scores))
    return scores


def check_same_hashes(a, b, since=1):
    la = [x for x in a.settled() if x[0] >= since]
    lb = [x for x in b.settled() if x[0] >= since]
    if not la or la != lb:
        raise Failure("the settled-move hashes differ:\n  %s\n  %s" % (la, lb))
    return len(la)


def mode_match(players, assets):
    a, b = players
    both_matched(players)
    wait_for("both matches to end", lambda: a.has(OVER) and b.has(OVER), 240)
    moves = check_same_hashes(a, b)
    wait_saved(players)
    scores = check_kingdom_records(players)
    print("a whole match: %d settled moves with equal hashes on both; both saved their results "
          "and wrote their kingdom records %s" % (moves, scores))


REMATCH_START = re.compile(r"\[RematchButton\] The rematch starts; (\d+) sauce paid, "
                           r"(-?\d+) left; the (local|other) player moves first")
WON = "[Autoplay] Match over: the local player won"


def second_match(player):
    """The settled moves logged after the first match ended."""
    text = player.text()
    at = text.find(OVER)
    return [(int(n), h) for n, h in SETTLED.findall(text[at:])] if at >= 0 else []


def mode_rematch(players, assets, moves=3):
    a, b = players
    both_matched(players)
    wait_for("both first matches to end", lambda: a.has(OVER) and b.has(OVER), 240)
    check_same_hashes(a, b)
    wait_saved(players)
    wait_for("the rematch to start on both",
             lambda: all(REMATCH_START.search(p.text()) for p in players), 90)
    for p in players:
        paid, left, first = REMATCH_START.search(p.text()).groups()
        won = p.has(WON)
        if (first == "local") == won:
            raise Failure("player %d %s the first match but the %s player moves first" % (
                p.number, "won" if won else "lost", first))
        if int(paid) != (2 if won else 0):
            raise Failure("player %d paid %s sauce for the rematch" % (p.number, paid))
        saved = account_save(p)["PlayerData"].get("sauce")
        if int(paid) and saved != int(left):
            raise Failure("player %d's save holds %s sauce; %s were left after paying %s" % (
                p.number, saved, left, paid))
    wait_for("the rematch's first moves",
             lambda: len(second_match(a)) >= moves and len(second_match(b)) >= moves, 150)
    la, lb = second_match(a)[:moves], second_match(b)[:moves]
    if la != lb or [n for n, _ in la] != list(range(1, moves + 1)):
        raise Failure("the rematch's settled-move hashes differ:\n  %s\n  %s" % (la, lb))
    print("a rematch: the first match's loser moved first and the first %d settled moves of "
          "the rematch agree" % moves)


GONE = "Network Hub State: OtherDisconnected"


def lose_other_phone(players, lose, then, what, attempts=3):
    """Takes the second phone away a few moves in and waits for the first to
    finish. A match decided by a move made before that (a short level) shows
    nothing of the loss, so the pair plays a new match and tries again."""
    a, b = players
    for attempt in range(1, attempts + 1):
        both_matched(players)
        wait_for("a few moves", lambda: len(a.settled()) >= 2, 90)
        lose(b)
        moves = len(a.settled())
        wait_for("the survivor to finish", lambda: a.has(OVER), 240)
        then(b)
        if a.has(GONE):
            return len(a.settled())
        if len(a.settled()) > moves:
            break  # it played on past the loss without noticing it
        print("attempt %d: the match was decided after %d moves, before the other phone went; "
              "a new match" % (attempt, moves))
        for p in players:
            p.stop()
            p.start()
    raise Failure("the survivor never took the %s phone as gone" % what)


def kill(player):
    player.proc.send_signal(signal.SIGKILL)
    player.proc.wait()


def mode_kill(players, assets):
    moves = lose_other_phone(players, kill, lambda p: None, "killed")
    print("killed mid-match: the other finished after %d settled moves" % moves)


def mode_stop(players, assets):
    moves = lose_other_phone(players, lambda p: p.proc.send_signal(signal.SIGSTOP),
                             lambda p: p.proc.send_signal(signal.SIGCONT), "frozen")
    print("frozen past the time-out: the other finished after %d settled moves" % moves)


def mode_rejoin(players, assets):
    a, b = players
    both_matched(players)
    wait_for("a few moves", lambda: len(a.settled()) >= 2, 90)
    b.proc.send_signal(signal.SIGKILL)
    b.proc.wait()
    b.log.close()
    time.sleep(3)
    b.start(search=False)  # the start-up screen finds the held match
    rebuilt = "= random seed being received"
    refused = "HandleOnMatchState: 1004"
    wait_for("the restarted phone to rebuild from the snapshot",
             lambda: b.has(rebuilt) or b.has(refused), 60)
    if not b.has(rebuilt):
        # On a loaded machine the survivor can win its match before the
        # restarted phone asks; it then answers the rejoin with 1004, which is
        # right, and nothing is left to compare. The win sends 1004 at once
        # and logs its end once the last heart has filled the bar: wait for it.
        try:
            wait_for("the survivor's match to end", lambda: a.has(OVER), 30)
        except Failure:
            raise Failure("the restarted phone was refused while the match still ran")
        print("the survivor finished before the rejoin; the restarted phone was told so (1004)")
        return
    wait_for("both matches to end", lambda: a.has(OVER) and b.has(OVER), 240)
    # The rejoined phone numbers its moves from the rebuild; compare the tails.
    tail_b = [h for _, h in b.settled()]
    tail_a = [h for _, h in a.settled()][-len(tail_b):] if tail_b else []
    if not tail_b or tail_a != tail_b:
        raise Failure("after the rejoin the hashes differ:\n  %s\n  %s" % (tail_a, tail_b))
    print("rejoined through the snapshot: %d settled moves agree after it" % len(tail_b))


def mode_dead(players, assets, dead_file):
    both_matched(players)
    wait_for("a few moves", lambda: len(players[0].settled()) >= 2, 90)
    open(dead_file, "w").close()
    wait_for("both at the start-up screen in its error state",
             lambda: all(p.has("Server connection is not alive") and p.has(ERROR_SCREEN)
                         for p in players), 30)
    print("alive:false mid-match: both phones went back to the start-up screen")


SOAK_FAULTS = {"delay_min_ms": 0, "delay_max_ms": 150, "duplicate_percent": 0.5,
               "drop_percent": 0.5, "seed": 7}


# The short soak's relay: a few matches see every fault kind.
SHORT_SOAK_FAULTS = {"delay_min_ms": 0, "delay_max_ms": 150, "duplicate_percent": 5,
                     "drop_percent": 5, "seed": 11}


# Kingdoms without a tutorial match for a new account.
SOAK_KINGDOMS = [1, 3, 5, 6]

# The short soak's matches are won at this many likes (a kingdom's own
# threshold is about three times that), by players who always take the best
# move: three to ten moves each (at skill 0.6 they took 6 to 17), every one
# of them through the faulty relay.
SHORT_SOAK_WIN_LIKES = 400
SHORT_SOAK_SKILL = "1"
REMOTE_SETTINGS = os.path.join("Resources", "Data", "settings", "remote_settings.json")


def assets_with_settings(assets, work, settings):
    """A copy of the assets folder made of links to its files (the asset
    index follows no folder link), but for the remote settings file, which
    holds `settings` laid over the shipped ones."""
    root = os.path.join(work, "assets")
    for folder, _, files in os.walk(assets):
        target = os.path.join(root, os.path.relpath(folder, assets))
        os.makedirs(target, exist_ok=True)
        for name in files:
            os.symlink(os.path.join(folder, name), os.path.join(target, name))
    path = os.path.join(root, REMOTE_SETTINGS)
    with open(os.path.join(assets, REMOTE_SETTINGS)) as f:
        values = json.load(f)
    values.update(settings)
    os.remove(path)
    with open(path, "w") as f:
        json.dump(values, f, indent=2)
    return root


def soak(game, server_exe, assets, work, matches, pairs, faults=SOAK_FAULTS, win_likes=None):
    """Matches two by two, `pairs` at a time, until `matches` have ended or
    failed; each must end with equal hashes or a computer take-over. With
    `win_likes` the soak kingdoms' matches are won at that many likes."""
    if win_likes:
        # Kingdom k's threshold is the remote setting of world k + 1.
        assets = assets_with_settings(assets, work, {
            "GAMEPLAY_win_threshold_world_%d" % (k + 1): win_likes for k in SOAK_KINGDOMS})
    server = Server(server_exe, assets, os.path.join(work, "server"), faults,
                    identities=2 * pairs)
    started = time.monotonic()
    tally = {"equal": 0, "takeover": 0, "diverged": 0, "hung": 0}
    durations = []
    running = {}  # slot -> (players, start time)
    done = 0
    begun = 0
    try:
        while done < matches:
            for slot in range(pairs):
                if slot in running or begun >= matches:
                    continue
                folder = os.path.join(work, "m%03d" % begun)
                os.makedirs(folder)
                # Each pair in its own kingdom, so pairs never cross.
                ps = [Player(game, assets, folder, server, i + 1, frames=60 * 600,
                             skill=SHORT_SOAK_SKILL if win_likes else "0.6",
                             token="gpgs-soak-%d" % (2 * slot + i), name="Soak%d" % (2 * slot + i),
                             kingdom=SOAK_KINGDOMS[slot])
                      for i in range(2)]
                running[slot] = (ps, time.monotonic(), begun)
                begun += 1
            time.sleep(1)
            for slot, (ps, t0, index) in list(running.items()):
                over = [p.has(OVER) for p in ps]
                took = any(p.has("against the computer") for p in ps) or \
                    any("OtherDisconnected" in p.text() for p in ps)
                elapsed = time.monotonic() - t0
                if all(over) or (took and any(over)) or elapsed > 420:
                    if not any(over):
                        tally["hung"] += 1
                    elif all(over) and [x for x in ps[0].settled()] == [x for x in ps[1].settled()]:
                        tally["equal"] += 1
                    elif took:
                        tally["takeover"] += 1
                    else:
                        tally["diverged"] += 1
                    durations.append(elapsed)
                    for p in ps:
                        p.stop()
                    del running[slot]
                    done += 1
                    print("match %d: %s after %.0f s" % (index, "/".join(
                        "over" if o else "running" for o in over), elapsed), flush=True)
    finally:
        for ps, _, _ in running.values():
            for p in ps:
                p.stop()
        server.stop()
    total = time.monotonic() - started
    faults = {}
    with open(server.log_path, errors="replace") as f:
        for m in re.finditer(r"test fault: (\w+) op code (\d+)", f.read()):
            faults[m.groups()] = faults.get(m.groups(), 0) + 1
    print("soak: the relay " + (", ".join("%s %d x %s" % (kind, n, op) for (kind, op), n in
                                          sorted(faults.items())) or "injected no fault"))
    print("soak: %d matches in %.0f s (%d at a time): %d equal hashes, %d computer take-overs, "
          "%d diverged, %d hung; a match took %.0f s on average" % (
              done, total, pairs, tally["equal"], tally["takeover"], tally["diverged"],
              tally["hung"], sum(durations) / max(1, len(durations))))
    # A diverged match is a failure as much as a hung one: the two phones
    # showed different boards.
    if tally["hung"] or tally["diverged"]:
        return 1
    # A soak whose relay never dropped or duplicated a frame proved nothing.
    missing = {"dropped", "duplicated"} - {kind for kind, _ in faults}
    if win_likes and missing:
        print("soak: FAILED: the relay never %s a frame" % " or ".join(sorted(missing)))
        return 1
    return 0


def mode_rematch_declined(players, assets):
    a, b = players
    both_matched(players)
    wait_for("both first matches to end", lambda: a.has(OVER) and b.has(OVER), 240)
    check_same_hashes(a, b)
    wait_for("the asker to hear the decline", lambda: a.has(
        '[ScreenRematchPrompt] Closed with "rematchprompt_opponent_declined"'), 90)
    wait_for("the decliner to leave", lambda: b.has("[ScreenEndGame] Continue at frame"), 30)
    wait_for("the asker to see the other gone",
             lambda: a.has("[ScreenEndGame] The opponent left: no rematch"), 30)
    if any(p.has("[RematchButton] The rematch starts") for p in players):
        raise Failure("a declined rematch started")
    print("a declined rematch: the asker was told of the decline and then of the other leaving")


def main():
    if len(sys.argv) < 6:
        print(__doc__)
        return 2
    mode, game, server_exe, assets, work = sys.argv[1:6]
    assets, work = os.path.abspath(assets), os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if mode == "soak":
        matches = int(sys.argv[6]) if len(sys.argv) > 6 else 100
        pairs = min(int(sys.argv[7]) if len(sys.argv) > 7 else 4, len(SOAK_KINGDOMS))
        return soak(game, server_exe, assets, work, matches, pairs)
    if mode == "soak_short":
        return soak(game, server_exe, assets, work, 3, 3, SHORT_SOAK_FAULTS,
                    SHORT_SOAK_WIN_LIKES)
    dead_file = os.path.join(work, "ping-dead")
    switches = {"ping_dead_while_file": dead_file} if mode == "dead" else None
    server = Server(server_exe, assets, os.path.join(work, "server"), switches)
    players = []
    try:
        answers = {"rematch": (["--autoplay-rematch", "ask"], ["--autoplay-rematch", "accept"]),
                   "rematch_declined": (["--autoplay-rematch", "ask"],
                                        ["--autoplay-rematch", "decline"]),
                   # The two phones at different frame rates play the same board.
                   "match": ((), ("--dt", "0.0333333"))}.get(mode, ((), ()))
        players = [Player(game, assets, work, server, i + 1, extra=answers[i]) for i in range(2)]
        if mode == "dead":
            mode_dead(players, assets, dead_file)
        else:
            {"match": mode_match, "kill": mode_kill, "stop": mode_stop,
             "rejoin": mode_rejoin, "rematch": mode_rematch,
             "rematch_declined": mode_rematch_declined}[mode](players, assets)
        return 0
    except Failure as failure:
        report_failure("online %s" % mode, failure, players)
        return 1
    finally:
        for p in players:
            p.stop()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
