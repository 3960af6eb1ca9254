#!/usr/bin/env python3
"""quilogrubble-server killed with SIGKILL under a steady write load, again
and again: a few clients sign up new device accounts, write storage objects
and set leaderboard scores as fast as the server answers; a random moment in,
the server is killed and started again on the same data folder.

After every restart each write the server acknowledged before the kill must
be there: the account signs in without being created again (same user id),
the object reads back with its value, the board holds the score or a later
one. At the end every acknowledged write is read back once more.

Usage: server_writes_killed.py SERVER ASSETS WORK [KILLS [CLIENTS]]
  KILLS default 200, CLIENTS writing side by side default 3. Exit 0 on
  success; 1 with the reason otherwise."""
import base64
import http.client
import json
import os
import random
import re
import secrets
import shutil
import signal
import string
import subprocess
import sys
import threading
import time

BOARD = "kingdom-1"


class Failure(Exception):
    pass


class Server:
    def __init__(self, exe, assets, work):
        self.exe, self.work = exe, work
        self.key = "".join(secrets.choice(string.ascii_lowercase) for _ in range(12))
        with open(os.path.join(assets, "server", "server.json")) as f:
            settings = json.load(f)
        settings["server_key"] = self.key
        settings.pop("data_dir", None)
        settings.pop("vote_event_file", None)
        self.config = os.path.join(work, "server.json")
        with open(self.config, "w") as f:
            json.dump(settings, f)
        self.data = os.path.join(work, "data")
        self.proc = None
        self.port = None
        self.starts = 0

    def start(self):
        self.starts += 1
        log_path = os.path.join(self.work, "server.log")
        log = open(log_path, "w")
        self.proc = subprocess.Popen(
            [self.exe, "--config", self.config, "--data-dir", self.data, "--host", "127.0.0.1",
             "--port", "0", "--web-port", "0", "--log", "info"],
            stdout=log, stderr=log)
        log.close()
        pattern = re.compile(r"listening on 127\.0\.0\.1:(\d+)")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            m = pattern.search(open(log_path, errors="replace").read())
            if m:
                self.port = int(m.group(1))
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.01)
        raise Failure("start %d: the server did not listen: %s" %
                      (self.starts, open(log_path, errors="replace").read()[-2000:]))

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.kill()


def call(port, method, path, body=None, auth=None, timeout=30):
    """(status, json) or (0, None) when the connection failed."""
    try:
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        headers = {"Content-Type": "application/json"}
        if auth:
            headers["Authorization"] = auth
        c.request(method, path, json.dumps(body) if body is not None else None, headers)
        r = c.getresponse()
        data = r.read()
        c.close()
        try:
            return r.status, json.loads(data) if data else None
        except ValueError:
            return r.status, None
    except (OSError, http.client.HTTPException):
        return 0, None


class Client:
    """Writes until told to stop; keeps what the server acknowledged."""

    def __init__(self, server, number):
        self.server, self.number = server, number
        self.basic = "Basic " + base64.b64encode((server.key + ":").encode()).decode()
        self.accounts = {}  # device id -> user id, acknowledged
        self.tokens = {}  # device id -> token
        self.objects = []  # (device id, key, value), acknowledged
        self.scores = {}  # device id -> last acknowledged score
        self.unchecked = []  # acknowledged since the last check: ("account"|"object"|"score", ...)
        self.count = 0
        self.acks = 0
        self.stop = threading.Event()

    def write_once(self, port):
        self.count += 1
        n = self.count
        if not self.accounts or n % 10 == 1:
            device = "crash-device-%d-%06d" % (self.number, n)
            status, body = call(port, "POST", "/v2/account/authenticate/device?create=true",
                                {"id": device}, self.basic)
            if status == 200:
                self.tokens[device] = body["token"]
                status, account = call(port, "GET", "/v2/account", None,
                                       "Bearer " + body["token"])
                if status == 200:
                    self.accounts[device] = account["user"]["id"]
                    self.unchecked.append(("account", device))
                    self.acks += 1
            return
        device = random.choice(list(self.accounts))
        bearer = "Bearer " + self.tokens[device]
        if n % 2:
            key, value = "obj-%06d" % n, json.dumps({"n": n})
            status, _ = call(port, "PUT", "/v2/storage",
                             {"objects": [{"collection": "saves", "key": key, "value": value,
                                           "permission_read": 1}]}, bearer)
            if status == 200:
                self.objects.append((device, key, value))
                self.unchecked.append(("object", device, key, value))
                self.acks += 1
        else:
            status, _ = call(port, "POST", "/v2/leaderboard/" + BOARD,
                             {"score": str(n), "subscore": "0"}, bearer)
            if status == 200:
                self.scores[device] = n
                self.unchecked.append(("score", device, n))
                self.acks += 1

    def run(self, port):
        while not self.stop.is_set():
            self.write_once(port)

    def check(self, port, items):
        """Every acknowledged write among `items` is there; raises Failure."""
        for item in items:
            kind, device = item[0], item[1]
            bearer = "Bearer " + self.tokens[device]
            if kind == "account":
                status, body = call(port, "POST", "/v2/account/authenticate/device?create=false",
                                    {"id": device}, self.basic)
                if status != 200:
                    raise Failure("account %s is gone (%d)" % (device, status))
                status, account = call(port, "GET", "/v2/account", None,
                                       "Bearer " + body["token"])
                if status != 200 or account["user"]["id"] != self.accounts[device]:
                    raise Failure("account %s is not the one acknowledged" % device)
            elif kind == "object":
                key, value = item[2], item[3]
                status, body = call(port, "POST", "/v2/storage",
                                    {"object_ids": [{"collection": "saves", "key": key,
                                                     "user_id": self.accounts[device]}]}, bearer)
                objects = (body or {}).get("objects", [])
                if status != 200 or not objects or objects[0].get("value") != value:
                    raise Failure("object %s of %s is gone or changed (%d %s)" %
                                  (key, device, status, body))
            else:
                score = item[2]
                status, body = call(port, "GET", "/v2/leaderboard/%s?owner_ids=%s" %
                                    (BOARD, self.accounts[device]), None, bearer)
                records = (body or {}).get("owner_records", [])
                if status != 200 or not records or int(records[0]["score"]) < score:
                    raise Failure("the score %d of %s is gone (%d %s)" %
                                  (score, device, status, body))


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    exe, assets, work = sys.argv[1:4]
    kills = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    count = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    seed = int(os.environ.get("QG_KILL_SEED", "0")) or random.SystemRandom().randrange(1 << 30)
    moments = random.Random(seed)
    server = Server(exe, assets, work)
    clients = [Client(server, i) for i in range(count)]
    started = time.monotonic()
    checked = 0
    try:
        server.start()
        for k in range(kills):
            for c in clients:
                c.stop.clear()
            threads = [threading.Thread(target=c.run, args=(server.port,)) for c in clients]
            for t in threads:
                t.start()
            time.sleep(moments.uniform(0.02, 0.3))
            server.kill()
            for c in clients:
                c.stop.set()
            for t in threads:
                t.join()
            server.start()
            for c in clients:
                items, c.unchecked = c.unchecked, []
                c.check(server.port, items)
                checked += len(items)
        # Everything once more, on a server stopped and started cleanly.
        server.stop()
        server.start()
        for c in clients:
            every = ([("account", d) for d in c.accounts] +
                     [("object",) + o for o in c.objects] +
                     [("score", d, s) for d, s in c.scores.items()])
            c.check(server.port, every)
            checked += len(every)
    except Failure as e:
        print("FAILED after %d kills (QG_KILL_SEED=%d repeats the moments): %s" %
              (server.starts - 1, seed, e))
        server.stop()
        return 1
    server.stop()
    print("server writes killed: seed %d, %d kills, %d restarts, %d writes sent, "
          "%d acknowledged (%d accounts, %d objects, %d players' scores), %d checks, %.1f s" %
          (seed, kills, server.starts - 1, sum(c.count for c in clients),
           sum(c.acks for c in clients),
           sum(len(c.accounts) for c in clients), sum(len(c.objects) for c in clients),
           sum(len(c.scores) for c in clients), checked, time.monotonic() - started))
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
