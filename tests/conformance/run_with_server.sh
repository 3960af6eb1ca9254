#!/usr/bin/env bash
# Starts quilogrubble-server on free loopback ports with a fresh data folder
# and an in-memory database, runs the given client command against it
# (QG_HOST, QG_PORT, QG_SERVER_KEY in its environment), stops the server and
# exits with the client's status. 77 (skipped) when the client cannot run here.
# Usage: run_with_server.sh SERVER_BINARY COMMAND [ARGS...]
set -uo pipefail
server=$1; shift
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = node ] && [ ! -d "$here/node_modules/@heroiclabs/nakama-js" ]; then
  echo "skipped: the JS client is not installed (run scripts/setup)"
  exit 77
fi

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}
data=$(mktemp -d)
port=$(free_port)
web=$(free_port)
while [ "$web" = "$port" ]; do web=$(free_port); done
key=conformkey
secret=$(python3 -c 'import secrets; print(secrets.token_hex(32))')

QG_SERVER_KEY=$key QG_SERVER_SECRET=$secret "$server" --host 127.0.0.1 --port "$port" \
  --web-port "$web" --data-dir "$data" --database :memory: --log warning >"$data/server.log" 2>&1 &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT

# Up to 10 s for the listener.
up=0
for _ in $(seq 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then up=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ $up -ne 1 ]; then
  echo "the server did not start; its log:"
  cat "$data/server.log"
  exit 1
fi

cd "$here"
QG_HOST=127.0.0.1 QG_PORT=$port QG_WEB_PORT=$web QG_SERVER_KEY=$key timeout 120 "$@"
status=$?
if [ $status -ne 0 ]; then
  echo "--- server log ---"
  cat "$data/server.log"
fi
exit $status
