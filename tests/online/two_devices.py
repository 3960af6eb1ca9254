#!/usr/bin/env python3
"""One account on two devices through quilogrubble-server on 127.0.0.1: the
progress each device makes reaches the server without a purchase, and the
other device, started afterwards, loads it.

Device A (its own data folder) plays a match against a person and keeps its
coins; a fresh device B of the same Play Games identity starts with A's
coins, plays a match of its own (against the computer: nobody else
searches) and sends its new total; A, started again, loads B's total, not
its own older copy. Every wait is bounded.

Usage: two_devices.py GAME SERVER ASSETS WORK
Exit 0 on success; 1 with the reason and the logs' tails otherwise."""
import os
import shutil
import sys

from online_players import (MATCHED, OVER, Failure, Player, Server, account_save,
                            report_failure, wait_for)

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
              (a_coins, b_coins, coins(a)))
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
    try:
        return run(game, server, assets, work)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
