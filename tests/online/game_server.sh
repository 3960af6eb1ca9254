# Sourced by the window and online tests that need our game server: starts
# it on 127.0.0.1 with ports it picks and a fresh server key, from the
# shipped settings (without the vote event, the data folder in WORK).
# SETTINGS, a JSON object, replaces top-level settings of its own (a vote
# event file, inbox messages). A server started again in the same WORK keeps
# its data and key. Sets key, server_pid, port and web (the web services'
# port); returns 1 when it did not start within 10 s.
# Usage: start_game_server SERVER ASSETS WORK LOG-LEVEL [SETTINGS]
start_game_server() {
    local server=$1 assets=$2 work=$3 level=$4 extra=${5:-"{}"} py=${python:-python3}
    [ -n "${key:-}" ] ||
        key=$("$py" -c 'import secrets,string;print("".join(secrets.choice(string.ascii_lowercase) for _ in range(10)),end="")')
    "$py" - "$assets/server/server.json" "$work/server.json" "$key" "$extra" <<'PY' || return 1
import json, sys
source, target, key, extra = sys.argv[1:5]
s = json.load(open(source)); s["server_key"] = key; s.pop("data_dir", None)
# No vote event: its question would open over every new player's hub (the
# event has its own test, window/vote_event_test.sh).
s.pop("vote_event_file", None)
s.update(json.loads(extra))
json.dump(s, open(target, "w"))
PY
    "$server" --config "$work/server.json" --data-dir "$work/server-data" --host 127.0.0.1 \
        --port 0 --web-port 0 --log "$level" 2>"$work/server.log" &
    server_pid=$!
    port= web=
    for _ in $(seq 100); do
        port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$work/server.log")
        web=$(sed -n 's/.*web services on port \([0-9]*\).*/\1/p' "$work/server.log")
        [ -n "$port" ] && [ -n "$web" ] && return 0
        sleep 0.1
    done
    return 1
}

# The game's settings for the server started last, for what runs next.
export_game_server() {
    export QG_SERVER_HOST=127.0.0.1 QG_SERVER_PORT=$port QG_SERVER_KEY=$key QG_WEB_PORT=$web
}
