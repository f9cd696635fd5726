# Alt+Enter belongs to the window: pressed as a new player's first tip stands over the
# levels map, it switches the window mode and leaves the tip unread and open, and the map
# below gets no key of it.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

prepare_content
start_game
open_map_as_new_player
wait_until 120 tip_open "$log" || fail "no tip opened over a new player's map"
# Past the second in which a tip passes keys on to the map: from then on a key closes it.
wait_until 120 tip_not_opening "$log" || fail "the map's tip never took its close"
# As a player presses it: Alt first, Enter while Alt is held (the keys reach the game in
# the order they are sent).
xdotool keydown --window "$window" Alt_L
xdotool keydown --window "$window" Return
xdotool keyup --window "$window" Return
xdotool keyup --window "$window" Alt_L
# The window changes its mode, so the keys have reached the game.
switched() { ! xdotool getwindowgeometry "$window" | grep -q "Geometry: ${WIDTH}x${HEIGHT}\$"; }
wait_until 120 switched || fail "Alt+Enter did not switch the window's mode"

# A key of the game still closes the tip. The log names the event that sent it away: the
# space bar (32) that came after Alt+Enter, not a key of Alt+Enter.
hold_key space
wait_for_log 120 "$log" "CSubSceneTutorial: Step [0-9]+ of mode 3 closes on" ||
  fail "a key press no longer closes the tip"
closing=$(grep "CSubSceneTutorial: Step [0-9]* of mode 3 closes on" "$log" | head -n1)
[[ "$closing" == *"closes on key 32" ]] || fail "Alt+Enter closed the map's tip: $closing"
tip_closed() { ! tip_open "$log"; }
wait_until 120 tip_closed || fail "the tip did not close after its closing key"
# Every picture the start fitted was bound by then: the log says nothing of a picture of
# no size.
! grep -q "Texture size is too low" "$log" || fail "the start logged a picture of no size"

close_game
echo "Alt+Enter over a tip: ok"
