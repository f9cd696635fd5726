# error_box_terminate.sh: SIGTERM while the "Error!" box is open ends the game and every
# process it started; the box leaves the screen with it.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

game="$FONDAREL_BINARY_DIR/fondarel"
[ -x "$game" ] || fail "no game program at $game"
printf '[InternetShortcut]\nURL=https://example.org/fondarel\n' > play.url
printf '<Game><Locale' > Config.xml

if ! xlsfonts -fn fixed >/dev/null 2>&1; then
  echo "note: this X server has no core fonts (xfonts-base), so no box can be shown"
  exit 0
fi

"${game_env[@]}" "$game" --windowed 2> stderr.txt &
pid=$!
box_window() { xwininfo -root -tree | awk '/"Error!"/ {print $1; exit}'; }
has_box() { [ -n "$(box_window)" ]; }
wait_until 120 has_box || { kill "$pid"; fail "no error box within 120 s"; }

# Every process of the game: its children and theirs.
descendants() {
  local p
  for p in $(pgrep -P "$1" || true); do
    echo "$p"
    descendants "$p"
  done
}
children=$(descendants "$pid")

kill -TERM "$pid"
set +e
wait "$pid"
set -e
# A process that has ended but is not yet reaped by init is a zombie: it runs nothing.
alive() {
  local p state
  for p in $children; do
    state=$(ps -o stat= -p "$p" 2>/dev/null || true)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ] && return 0
  done
  return 1
}
not_alive() { ! alive; }
no_box() { ! has_box; }
if ! wait_until 120 not_alive; then
  ps -o pid,ppid,stat,args -p "$(echo $children | tr ' ' ,)" >&2 || true
  kill $children 2>/dev/null || true
  fail "processes of the game outlived it"
fi
wait_until 120 no_box || fail "the error box stayed on the screen after the game ended"
echo "ok: the game and its box ended together (children: ${children:-none})"
