# xvfb.sh DISPLAY SCREEN SCRIPT ARGS...: runs `bash SCRIPT ARGS...` under its own X server on
# DISPLAY. A server of the same number that is still going away (the test run just before,
# repeated) would make the new one fail to start: its lock is waited for first. The server
# has no key auto-repeat.
set -euo pipefail
display=$1 screen=$2
shift 2
end=$((SECONDS + 30))
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  owner=$(tr -d ' ' <"/tmp/.X${display}-lock" 2>/dev/null || true)
  if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then
    # Left by a server that is gone: nothing will remove it.
    rm -f "/tmp/.X${display}-lock" "/tmp/.X11-unix/X${display}"
    break
  fi
  if [ $SECONDS -ge $end ]; then
    echo "FAIL: display :$display is still taken by process ${owner:-unknown}" >&2
    exit 1
  fi
  sleep 0.1
done
# Without auto-repeat: a key held longer than meant on a busy machine must not type twice.
exec xvfb-run -n "$display" -s "-screen 0 $screen -nolisten tcp -r" bash "$@"
