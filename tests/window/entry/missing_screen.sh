# DISPLAY naming the running X server but a screen it does not have: the game says so on
# standard error and ends with 1, as without any display, instead of running unseen.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin
prepare_content
cd "$content"
screen="${DISPLAY%.*}.7"
log=$FONDAREL_WORK_DIR/program.log
DISPLAY=$screen "${game_env[@]}" FONDAREL_LOG=stderr "$program" --windowed >"$log" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true' EXIT
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 60 ended || fail "the game runs on $screen: $(tail -n 5 "$log")"
set +e
wait "$pid"
code=$?
set -e
[ "$code" = 1 ] || fail "exit code $code, not 1: $(tail -n 5 "$log")"
grep -q "the display $screen named by DISPLAY cannot be opened" "$log" ||
  fail "nothing said of $screen: $(tail -n 5 "$log")"
! grep -q "Running game" "$log" || fail "the game ran"
echo "ok: $screen refused with exit code 1"
