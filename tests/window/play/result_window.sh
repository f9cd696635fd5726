# The result window in the real program: a player who has reached level 1 (every tip read)
# opens it from the map with real clicks and lets its time run out with nobody served. The
# level ends, the result window opens over it and counts its lines up: its picture differs
# from the level's, and its continue button leads back to the map.
#
# Arguments: PREPARE_PROFILE
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
prepare_profile=$1
window_test_begin

prepare_content
"$prepare_profile" 1 >/dev/null || fail "could not write the prepared profile"

window_wait=120
start_game
# Menu and map are drawn for 1280 x 800 and shown 128 left and 32 up in the narrow mode;
# the level moves only left. The result window is 960 wide, centred, 68 from the top.
mdx=$menu_dx mdy=$menu_dy dx=$menu_dx
result_x=$(((WIDTH - 960) / 2)) result_y=68

shot() { import -window "$window" "$1" 2>/dev/null; }

# The prepared player lands on the main page; Play opens the map.
wait_until 180 logged "CSceneMenu: Page 0 shown" || fail "the menu's main page did not come"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 120 map_opens 1 || fail "Play did not open the levels map"
logged "CSceneLevelsMap: Open with levels 0 and 1 at states 1 and 0" ||
  fail "the map does not show the prepared progress"

# Level 1's button; the level is on the screen when the counter's honey-wood rail shows.
rail() {
  shot "$FONDAREL_WORK_DIR/level.png" || return 1
  local -a c=($(pixel "$FONDAREL_WORK_DIR/level.png" $((400 + dx)) 411))
  [ "${c[0]}" -gt 150 ] && [ "${c[0]}" -gt "${c[1]}" ] && [ "${c[1]}" -gt "${c[2]}" ]
}
opened_level() {
  rail && return 0
  # A click that came while the map was still fading in is repeated.
  click $((255 + mdx)) $((411 + mdy))
  wait_until 15 rail
}
wait_until 120 opened_level || fail "level 1 did not open from the map (see level.png)"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
cp "$FONDAREL_WORK_DIR/level.png" "$FONDAREL_WORK_DIR/before.png"

# Nobody is served: the 75 seconds of the level run out, the last customers leave, and the
# level ends failed. A busy machine draws fewer frames, so the wait is long.
wait_for_log 600 "$log" "CSceneGame: level 1 ended: rating 0" ||
  fail "level 1 did not end (see program.log)"
wait_for_log 120 "$log" "CSubSceneComplete: Open with [0-9]+ lines, won 0, cup 0" ||
  fail "the result window did not open at the level's end"
wait_for_log 120 "$log" "CSubSceneComplete: Buttons offered" ||
  fail "the result window did not count its lines up to its buttons"

# Over the window's frame most of the picture has changed from the level's.
region=960x600+${result_x}+${result_y}
window_changed() {
  shot "$FONDAREL_WORK_DIR/result.png" || return 1
  local diff
  diff=$(compare -metric AE -fuzz 10% -crop "$region" "$FONDAREL_WORK_DIR/before.png" \
    "$FONDAREL_WORK_DIR/result.png" null: 2>&1 || true)
  [ "${diff%% *}" -gt $((960 * 600 / 3)) ] 2>/dev/null
}
wait_until 120 window_changed || fail "the result window is not on the screen (see result.png)"
# Outside the frame the level is dimmed, not replaced: darker, but not black.
read -r lr lg lb <<<"$(pixel "$FONDAREL_WORK_DIR/before.png" $((result_x / 2)) 400)"
read -r rr rg rb <<<"$(pixel "$FONDAREL_WORK_DIR/result.png" $((result_x / 2)) 400)"
[ $((lr + lg + lb)) -lt 90 ] || [ $((rr + rg + rb)) -lt $(((lr + lg + lb) * 9 / 10)) ] ||
  fail "the level beside the window is not dimmed ($lr $lg $lb, then $rr $rg $rb)"

# The continue button (left, first row) leads back to the map.
continue_clicked() {
  click $((result_x + 20 + 225)) $((result_y + 480 + 20))
  wait_until 10 logged "CSubSceneComplete: Closed, next scene 5"
}
wait_until 120 continue_clicked || fail "the continue button did not close the result window"
wait_until 120 map_opens 2 || fail "the map did not open after the result window"

close_game 60
echo "result window of level 1: ok"
