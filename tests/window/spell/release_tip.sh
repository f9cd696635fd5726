# The tip on dragging, in the real program: a player at level 5 who has not read the
# puzzle's tips lets go of the first block; the tip opens and the block stays held while
# the tip passes the pointer on, as the puzzle's rules say. The click that closes the tip
# has its release taken by the leaving tip: once the tip has gone, the first move of the
# pointer without a button must end the drag there, not drag the block on.
#
# Arguments: PREPARE_PROFILE SPELL_MOVES
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
prepare_profile=$1 spell_moves=$2
window_test_begin

prepare_content
"$prepare_profile" 5 Zoe new-spell >/dev/null || fail "could not write the prepared profile"
"$spell_moves" 0 >"$FONDAREL_WORK_DIR/moves.txt" || fail "no solution for the first board"

window_wait=120
start_game
mdx=$menu_dx mdy=$menu_dy
case "$WIDTH" in
  1280) board_x=558 board_y=208 ;;
  1024) board_x=430 board_y=176 ;;
esac
count() { grep -c "$1" "$log" || true; }
more_than() { [ "$(count "$1")" -gt "$2" ]; }

wait_until 180 logged "CSceneMenu: Page 0 shown" || fail "the menu's main page did not come"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 120 logged "CSceneLevelsMap: Open" || fail "Play did not open the map"
puzzle_opened() {
  logged "CSceneNewSpell: Open" && return 0
  click $((169 + mdx)) $((213 + mdy))
  wait_until 10 logged "CSceneNewSpell: Open"
}
wait_until 120 puzzle_opened || fail "level 5 did not open the new-spell puzzle"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))

# The first two tips come as the board has faded in, the second the frame after the first
# has gone; a key sends each away.
wait_until 120 logged "CSubSceneTutorial: Open step 0 of mode 1" ||
  fail "the puzzle's first tip did not come"
first_tips_read() {
  close_tips "$log" "$window"
  tips_closed "$log" 1
}
wait_until 120 first_tips_read || fail "the puzzle's first two tips did not both close"
logged "CSubSceneTutorial: Open step 1 of mode 1" || fail "the puzzle's second tip did not come"

# The first move's block, taken and pulled half its way.
read -r piece fx fy tx ty gx gy <"$FONDAREL_WORK_DIR/moves.txt"
sx=$((origin_x + board_x + gx)) sy=$((origin_y + board_y + gy))
xdotool mousemove "$sx" "$sy"
sleep 0.1
xdotool mousedown 1
wait_until 120 logged "CSceneNewSpell: Took piece $piece at $fx,$fy" ||
  fail "the game did not take piece $piece"
hx=$((sx + (tx - fx) / 2)) hy=$((sy + (ty - fy) / 2))
xdotool mousemove "$hx" "$hy"
sleep 0.2
xdotool mouseup 1
wait_until 120 more_than "CSubSceneTutorial: Open step 2 of mode 1" 0 ||
  fail "letting go of the first block did not open the tip on dragging"
! logged "CSceneNewSpell: Let go of piece" || fail "the release that opened the tip ended the drag"

# Once the tip takes its close, a click closes it where the pointer stands.
wait_until 120 tip_not_opening "$log" || fail "the tip on dragging never took its close"
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
tip_closed() { ! tip_open "$log"; }
wait_until 120 tip_closed || fail "the click did not close the tip"
# The game has closed the tip before it reads this move: the board takes it.
xdotool mousemove $((hx + 5)) $((hy + 5))
wait_until 120 logged "CSceneNewSpell: Let go of piece $piece" ||
  fail "the drag went on after the tip had gone, with no button held"

close_game 60
echo "the drag ends once the tip on dragging has gone: ok"
