#!/usr/bin/env python3
"""One account on two devices through quilogrubble-server on 127.0.0.1: the
progress each device makes reaches the server without a purchase, and the
other device, started afterwards, loads it.

Device A (its own data folder) plays a match against a person and keeps its
coins; a fresh device B of the same Play Games identity starts with A's
coins, plays a match of its own (against the computer: nobody else
searches) and sends its new total; A, started again, loads B's total, not
its own older copy.

Then offline and back: B, online, plays another match and sends it; A, with
the game server out of reach, plays a match against the computer and keeps
its coins on the device only; A, online again, keeps per record the copy
saved last (its own offline progress) and sends it up without being asked;
B, started again, loads it. Every wait is bounded; the matches are won at
fewer likes than the kingdom asks, to keep the run short.

Usage: two_devices.py GAME SERVER ASSETS WORK
Exit 0 on success; 1 with the reason and the logs' tails otherwise."""
import json
import os
import shutil
import socket
import sqlite3
import sys
import time

from online_players import (KINGDOM, MATCHED, OVER, PAID, SHORT_SOAK_WIN_LIKES, Failure, Player,
                            Server, account_save, assets_with_settings, report_failure, wait_for)

SENT = "Database: the records reached the server"


def coins(player):
    if not os.path.isdir(player.data):
        return None  # not started yet
    data = account_save(player).get("PlayerData")
    return data.get("coins") if data else None


def sent_after_match(player):
    """The records went to the server after this run's match ended."""
    text = player.text()
    at = text.find(OVER)
    return at >= 0 and text.find(SENT, at) >= 0


class Unreachable:
    """A game server address where nobody answers: a port held bound on
    127.0.0.1 and never listened on, so every connection is refused."""

    def __init__(self, key):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.port = self.sock.getsockname()[1]
        self.key = key

    def close(self):
        self.sock.close()


def google_id(assets, token):
    with open(os.path.join(assets, "server", "server.json")) as f:
        identities = json.load(f)["test_identities"]["google"]
    return next(i["id"] for i in identities if i["token"] == token)


def server_copy(server, user_google_id, key):
    """The account's record `key` as the server stores it, or None."""
    path = os.path.join(server.work, "data", "quilogrubble.db")
    if not os.path.exists(path):
        return None
    for attempt in range(20):  # the server may be writing
        db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=1)
        try:
            row = db.execute("SELECT s.value FROM storage s JOIN users u ON s.user_id = u.id "
                             "WHERE u.google_id = ? AND s.collection = 'saves' AND s.key = ?",
                             (user_google_id, key)).fetchone()
            return json.loads(row[0]) if row else None
        except sqlite3.OperationalError:
            time.sleep(0.2)
        finally:
            db.close()
    raise Failure("the server's store could not be read")


def games_played(inventory):
    kingdoms = (inventory or {}).get("kingdomDatas", {})
    kingdom = dict(zip(kingdoms.get("m_keys", []), kingdoms.get("m_values", []))).get(KINGDOM, {})
    return kingdom.get("totalGamesPlayed", 0)


def paid(player):
    """The coins this run's end screen paid, or None before it."""
    found = PAID.findall(player.text())
    return int(found[0][1]) if found else None


# The records a match changes: (the file's kind, the server's key).
RECORDS = (("PlayerData", "player-data"), ("InventoryData", "inventory-data"))


def offline_then_online(server, assets, a, b):
    account = google_id(assets, a.token)

    # B, online, makes progress of its own.
    b.start()
    wait_for("B's second match to end and reach the server", lambda: sent_after_match(b), 300)
    b.stop()
    on_server = {key: server_copy(server, account, key) for _, key in RECORDS}
    if on_server["player-data"]["coins"] != coins(b):
        raise Failure("the server holds %s coins; B sent %s" %
                      (on_server["player-data"]["coins"], coins(b)))

    # A, the server out of reach, plays against the computer and keeps its coins.
    before = coins(a)
    unreachable = Unreachable(server.key)
    a.server = unreachable
    try:
        a.start()
        wait_for("A's offline match to end", lambda: a.has(OVER) and paid(a) is not None, 300)
        wait_for("A to save its %s coins" % paid(a), lambda: coins(a) == before + paid(a), 30)
        a.stop()
    finally:
        a.server = server
        unreachable.close()
    if a.has(SENT) or a.has("against a person"):
        raise Failure("device A reached the server while it was out of reach")
    a_offline = coins(a)
    local = {kind: account_save(a)[kind] for kind, _ in RECORDS}
    if server_copy(server, account, "player-data") != on_server["player-data"]:
        raise Failure("the server's copy changed while A was offline")

    # Per record, the copy saved last lives on: A's offline one here, since
    # B's match ended before A's began.
    newer = {}
    for kind, key in RECORDS:
        mine, theirs = local[kind]["saveTimestamp"], on_server[key]["saveTimestamp"]
        if not mine > theirs:
            raise Failure("A's offline %s (%s) is not newer than the server's (%s)" %
                          (kind, mine, theirs))
        newer[key] = local[kind]

    # A, online again, sends its newer records up without playing.
    a.start(search=False)

    def reached():
        held = {key: server_copy(server, account, key) for _, key in RECORDS}
        return held["player-data"] and held["player-data"]["coins"] == a_offline and \
            games_played(held["inventory-data"]) == games_played(newer["inventory-data"])
    wait_for("A's offline progress (%d coins) to reach the server" % a_offline, reached, 60)
    if coins(a) != a_offline:
        raise Failure("device A holds %s coins after going online; it had %d" %
                      (coins(a), a_offline))
    a.stop()

    # B, started again, loads A's newer progress, not its own older copy.
    b.start(search=False)
    wait_for("device B to load A's offline total (%d)" % a_offline,
             lambda: coins(b) == a_offline and
             games_played(account_save(b).get("InventoryData")) ==
             games_played(newer["inventory-data"]), 60)
    b.stop()
    print("offline and back: B sent %d coins; A offline reached %d and, online again, sent them; "
          "B loaded %d" % (on_server["player-data"]["coins"], a_offline, coins(b)))


def run(game, server, assets, work):
    players = []
    try:
        a = Player(game, assets, work, server, 1)
        other = Player(game, assets, work, server, 2)
        players += [a, other]
        wait_for("both players to meet", lambda: a.has(MATCHED) and other.has(MATCHED), 90)
        wait_for("A's match to end and reach the server", lambda: sent_after_match(a), 300)
        a_coins = coins(a)
        if not a_coins:
            raise Failure("device A kept no coins from its match (%s)" % a_coins)
        a.stop()
        other.stop()

        # The same identity on a device that has never run the game.
        b = Player(game, assets, work, server, 3, token=a.token, name=a.name)
        players.append(b)
        wait_for("device B to load A's coins (%d)" % a_coins, lambda: coins(b) == a_coins, 60)
        wait_for("B's match to end and reach the server", lambda: sent_after_match(b), 300)
        b_coins = coins(b)
        b.stop()
        if b_coins is None or b_coins < a_coins:
            raise Failure("device B's total %s lost A's %d" % (b_coins, a_coins))

        a.start(search=False)
        wait_for("device A to load B's newer total (%d)" % b_coins,
                 lambda: coins(a) == b_coins, 60)
        print("two devices: A kept %d coins, B loaded them and reached %d, A loaded %d" %
              (a_coins, b_coins, coins(a)), flush=True)
        a.stop()

        offline_then_online(server, assets, a, b)
        return 0
    except Failure as failure:
        report_failure("two devices", failure, players)
        return 1
    finally:
        for p in players:
            p.stop()


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    game, server_exe, assets, work = sys.argv[1:5]
    assets, work = os.path.abspath(assets), os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    server = Server(server_exe, assets, os.path.join(work, "server"))
    # Kingdom k's threshold is the remote setting of world k + 1.
    assets = assets_with_settings(assets, work, {
        "GAMEPLAY_win_threshold_world_%d" % (KINGDOM + 1): SHORT_SOAK_WIN_LIKES})
    try:
        return run(game, server, assets, work)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
