# A new player's way to the levels map in the real program: the name typed on the first
# run, Play on the main page, and then the map itself on the screen: its picture around
# the levels, level 0 open and level 1 locked, as the map's pictures show them.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin
pick=$1

prepare_content

# The pictures the map is drawn from, to compare the screen with.
for p in /LevelsMap/Back /LevelsMap/LevelUndoneNorm /LevelsMap/LevelUndoneDsbl; do
  "$pick" "$content/Fondarel.pak" 2 "$p" "$FONDAREL_WORK_DIR/$(basename "$p").png" ||
    fail "no $p in the main pack"
done

start_game
# The map is drawn for 1280 x 800; the narrow mode shows it 128 pixels left and 32 up.
dx=$menu_dx dy=$menu_dy

# The name entry of a first run, then the main page's Play.
open_map_as_new_player
grep -q "CSceneLevelsMap: Open with levels 0 and 1 at states 0 and 3" "$log" ||
  fail "a new player's map does not have level 0 open and level 1 locked"
# The pointer rests in a corner of the map, away from every level and the points below.
xdotool mousemove $((origin_x + WIDTH - 60)) $((origin_y + 200))

# Map points (1280 x 800 layout) where only the map's own picture shows, each with the
# picture it must show there: the back in the town, the garden, by the river and in the
# café's corner, then a point inside level 0's button and one inside level 1's.
points=(700 240 Back 300 560 Back 900 470 Back 560 60 Back 1100 420 Back 200 470 Back
        294 458 LevelUndoneNorm 255 411 LevelUndoneDsbl)
# Where each point lies in its own picture: the back at the same place, a level button at
# (15, 40) from its corner.
expected=()
for ((i = 0; i < ${#points[@]}; i += 3)); do
  px=${points[i]} py=${points[i + 1]} picture=${points[i + 2]}
  if [ "$picture" != Back ]; then px=15 py=40; fi
  expected+=("$(pixel "$FONDAREL_WORK_DIR/$picture.png" "$px" "$py")")
done
# The map fades in over 51 frames; a bird may cross a point, so the check is retried.
map_shown() {
  import -window "$window" "$FONDAREL_WORK_DIR/map.png" 2>/dev/null || return 1
  local i
  for ((i = 0; i < ${#points[@]}; i += 3)); do
    local got
    got=$(pixel "$FONDAREL_WORK_DIR/map.png" $((points[i] + dx)) $((points[i + 1] + dy)))
    near "$got" "${expected[i / 3]}" 24 || return 1
  done
}
settle CSceneLevelsMap
wait_until 120 map_shown || fail "the screen does not show the levels map (see map.png)"
# Open and locked levels look different.
! near "${expected[6]}" "${expected[7]}" 24 || fail "open and locked levels look alike"

# The window's close box ends the program from the map.
close_game
echo "menu to map: ok"
