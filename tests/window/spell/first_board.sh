# The new-spell puzzle in the real program: a player who has reached level 5 (every tip
# read) opens it from the map with real clicks, and solves the first spell's sliding-block
# board with real drags (button down, the mouse moved in steps, button up) in the order the
# hint's solver finds; each piece must stop where the drag meant, and the key must reach
# the lock.
#
# Arguments: PREPARE_PROFILE SPELL_MOVES
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
prepare_profile=$1 spell_moves=$2
window_test_begin

prepare_content
"$prepare_profile" 5 >/dev/null || fail "could not write the prepared profile"
# The first board's moves, worked out by the same solver the puzzle's hint uses.
"$spell_moves" 0 >"$FONDAREL_WORK_DIR/moves.txt" || fail "no solution for the first board"

window_wait=120
start_game
mdx=$menu_dx mdy=$menu_dy
# The board's top-left corner in the picture.
case "$WIDTH" in
  1280) board_x=558 board_y=208 ;;
  1024) board_x=430 board_y=176 ;;
esac

count() { grep -c "$1" "$log" || true; }
more_than() { [ "$(count "$1")" -gt "$2" ]; }
shot() { import -window "$window" "$1" 2>/dev/null; }

wait_until 180 logged "CSceneMenu: Page 0 shown" || fail "the menu's main page did not come"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 120 logged "CSceneLevelsMap: Open with levels 0 and 1 at states 1 and 1" ||
  fail "Play did not open the map with the prepared progress"

# Level 5's button, the first spell's; a click that came while the map was still fading
# in is repeated.
puzzle_opened() {
  logged "CSceneNewSpell: Open" && return 0
  click $((169 + mdx)) $((213 + mdy))
  wait_until 10 logged "CSceneNewSpell: Open"
}
wait_until 120 puzzle_opened || fail "level 5 did not open the new-spell puzzle"
logged "CSceneNewSpell: Open for spell 0 with 4 blocks" || fail "the puzzle is not the first spell's"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))

# The board shows once the black cover has faded: the first block to move is no longer
# black in the middle.
read -r _ _ _ _ _ gx gy <"$FONDAREL_WORK_DIR/moves.txt"
board_shown() {
  shot "$FONDAREL_WORK_DIR/puzzle.png" || return 1
  local -a c=($(pixel "$FONDAREL_WORK_DIR/puzzle.png" $((board_x + gx)) $((board_y + gy))))
  [ $((c[0] + c[1] + c[2])) -gt 90 ]
}
wait_until 120 board_shown || fail "the board did not show (see puzzle.png)"

# drag PIECE FROM_X FROM_Y TO_X TO_Y GRAB_X GRAB_Y (board pixels): takes the piece at GRAB,
# waits until the game holds it, pulls it in 10-pixel steps and lets go; the game must
# report the piece taken at FROM and let go at TO (a block; the key goes into the lock).
drag() {
  local piece=$1 fx=$2 fy=$3 tx=$4 ty=$5
  local sx=$((origin_x + board_x + $6)) sy=$((origin_y + board_y + $7))
  local dx=$((tx - fx)) dy=$((ty - fy)) taken released steps i
  # The key is pulled a little past the lock, which stops it.
  [ "$piece" = 7 ] && dx=$((dx + 20))
  taken=$(count "CSceneNewSpell: Took piece") released=$(count "CSceneNewSpell: Let go of piece")
  xdotool mousemove "$sx" "$sy"
  sleep 0.1
  xdotool mousedown 1
  wait_until 120 more_than "CSceneNewSpell: Took piece" "$taken" ||
    fail "the game did not take piece $piece at $6,$7"
  grep "CSceneNewSpell: Took piece" "$log" | tail -n1 | grep -q "Took piece $piece at $fx,$fy\$" ||
    fail "took the wrong piece: $(grep "Took piece" "$log" | tail -n1), not piece $piece at $fx,$fy"
  steps=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 10))
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((sx + dx * i / steps)) $((sy + dy * i / steps))
    sleep 0.03
  done
  sleep 0.2
  xdotool mouseup 1
  # The key in the lock ends the board at once, held or not.
  [ "$piece" = 7 ] && return 0
  wait_until 120 more_than "CSceneNewSpell: Let go of piece" "$released" ||
    fail "the game did not let go of piece $piece"
  grep "CSceneNewSpell: Let go of piece" "$log" | tail -n1 | grep -q "piece $piece at $tx,$ty\$" ||
    fail "piece $piece stopped elsewhere: $(grep "Let go of" "$log" | tail -n1), not at $tx,$ty"
}

moves=0
while read -r piece fx fy tx ty gx gy; do
  drag "$piece" "$fx" "$fy" "$tx" "$ty" "$gx" "$gy"
  moves=$((moves + 1))
  # The running puzzle, just before its last drag.
  [ "$moves" -eq "$(($(wc -l <"$FONDAREL_WORK_DIR/moves.txt") - 1))" ] &&
    shot "$FONDAREL_WORK_DIR/puzzle.png"
done <"$FONDAREL_WORK_DIR/moves.txt"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
wait_for_log 120 "$log" "CSceneNewSpell: Board of spell 0 solved, key in the lock" ||
  fail "the board was not solved after $moves drags"
shot "$FONDAREL_WORK_DIR/solved.png" || true

close_game 60
echo "first spell board solved in $moves drags: ok"
