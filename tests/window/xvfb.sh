# xvfb.sh SCREEN SCRIPT ARGS...: runs `bash SCRIPT ARGS...` under an X server of its own
# (Xvfb, screen SCREEN such as 1280x1024x24) and ends the server afterwards.
#
# The server picks a free display number itself and names it only once it takes
# connections (-displayfd): tests of several build folders, or of several users, running at
# once never meet on one display, and the script never starts before its server is ready.
# The server never resets when its last client leaves (-noreset): a reset closes every
# connection still being set up, so that a program whose first connection closes just as
# its next one opens (the game reads the held keys that way, before its window) could lose
# that one. No key auto-repeat (-r): a key held longer than meant on a busy machine must not
# type twice. Only clients holding the server's cookie get in.
set -euo pipefail
screen=$1
shift

run=$(mktemp -d "${TMPDIR:-/tmp}/fondarel-xvfb.XXXXXX")
server=""
end_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$run"
}
trap end_server EXIT
trap 'exit 143' TERM INT HUP

cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file, whatever display the entry names.
xauth -q -f "$run/auth" add :0 . "$cookie" 2>/dev/null
mkfifo "$run/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r -auth "$run/auth" \
  3>"$run/display" >"$run/server.log" 2>&1 &
server=$!
# The number comes once the server listens; its end before that closes the pipe empty.
display=""
read -r -t 120 display <"$run/display" || true
if [ -z "$display" ]; then
  echo "FAIL: the X server did not start: $(tail -n 20 "$run/server.log")" >&2
  exit 1
fi
xauth -q -f "$run/auth" add ":$display" . "$cookie"

set +e
DISPLAY=":$display" XAUTHORITY="$run/auth" bash "$@"
status=$?
set -e
exit $status
