#!/usr/bin/env bash
# quilogrubble-server as a user runs it: starts on free ports with the example
# settings and a key of its own, answers over HTTP, keeps its secret owner-only, logs no warning,
# and exits 0 on SIGTERM.
# Usage: server_process_test.sh SERVER-EXECUTABLE SETTINGS-FILE WORK-FOLDER
set -u
exe=$1 config=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
log=$work/server.log
# The example settings ship no key: each installation brings its own.
QG_SERVER_KEY=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n') "$exe" --config "$config" --data-dir "$work/data" --port 0 --web-port 0 --log debug 2>"$log" &
pid=$!
port=""
# A loaded machine may take a while; the wait ends when the server dies.
for _ in $(seq 1 450); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\) (web services on port \([0-9]*\)).*/\1 \2/p' "$log")
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "server did not start:" >&2; cat "$log" >&2; kill "$pid" 2>/dev/null; exit 1
fi
set -- $port
api=$1 web=$2
get() {  # get PORT PATH -> the status line
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' "$2" >&3
  head -n 1 <&3
  exec 3>&-
}
fail=0
case "$(get "$api" /healthcheck)" in *" 200 "*) ;; *) echo "healthcheck did not answer 200" >&2; fail=1 ;; esac
case "$(get "$web" /zuzuDevaviJson.json)" in *" 200 "*) ;; *) echo "vote event file not served" >&2; fail=1 ;; esac
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc after SIGTERM" >&2; fail=1; }
grep -q "quilogrubble-server stopped" "$log" || { echo "no clean stop in the log" >&2; fail=1; }
[ "$(stat -c %a "$work/data/session.secret")" = 600 ] || { echo "secret file is not 0600" >&2; fail=1; }
if grep -E " (warning|error) " "$log" >&2; then echo "a normal run logged a warning" >&2; fail=1; fi
[ "$fail" -eq 0 ] || cat "$log" >&2
exit "$fail"
