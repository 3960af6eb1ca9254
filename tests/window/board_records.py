#!/usr/bin/env python3
"""Writes kingdom leaderboard records on quilogrubble-server as other players
would: each NAME:SCORE signs in a device account of that user name and sets
its star total on kingdom-K. With --google TOKEN:SCORE the account of that
Play Games test identity gets the record (the one a game process signs in as).
Prints each owner's user name. Bounded: every request times out after 10 s.

Usage: board_records.py PORT KEY KINGDOM [NAME:SCORE ...] [--google TOKEN:SCORE ...]"""
import base64
import json
import sys
import urllib.request


def call(port, path, body, key=None, token=None):
    req = urllib.request.Request("http://127.0.0.1:%s%s" % (port, path),
                                 data=json.dumps(body).encode(), method="POST")
    req.add_header("Content-Type", "application/json")
    if key is not None:
        req.add_header("Authorization", "Basic " + base64.b64encode((key + ":").encode()).decode())
    if token is not None:
        req.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(req, timeout=10) as answer:
        return json.loads(answer.read() or b"{}")


def main(argv):
    port, key, kingdom = argv[1], argv[2], argv[3]
    google = False
    for arg in argv[4:]:
        if arg == "--google":
            google = True
            continue
        who, score = arg.rsplit(":", 1)
        if google:
            session = call(port, "/v2/account/authenticate/google?create=true",
                           {"token": who}, key=key)
        else:
            session = call(port, "/v2/account/authenticate/device?create=true&username=" + who,
                           {"id": "board-test-" + who}, key=key)
        record = call(port, "/v2/leaderboard/kingdom-%s" % kingdom, {"score": score},
                      token=session["token"])
        print(record.get("username", ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
