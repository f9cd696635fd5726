# A new player's way to the levels map in the real program: the name typed on the first
# run, Play on the main page, and then the map itself on the screen: its picture around
# the levels, level 0 open and level 1 locked, as the map's pictures show them.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin
pick=$1

program=$FONDAREL_BINARY_DIR/fondarel
[ -x "$program" ] || fail "the program $program is not built"

content=$FONDAREL_WORK_DIR/content
mkdir -p "$content"
if [ -f "$FONDAREL_BINARY_DIR/content/Config.xml" ]; then
  for f in Config.xml Fondarel.pak Locale.pak; do
    ln -s "$FONDAREL_BINARY_DIR/content/$f" "$content/$f"
  done
else
  "$FONDAREL_BINARY_DIR/tools/content/fondarel-content" "$content" >/dev/null
fi
rm -f "$content/play.url"
printf '[InternetShortcut]\r\n' >"$content/play.url"

# The pictures the map is drawn from, to compare the screen with.
for p in /LevelsMap/Back /LevelsMap/LevelUndoneNorm /LevelsMap/LevelUndoneDsbl; do
  "$pick" "$content/Fondarel.pak" 2 "$p" "$FONDAREL_WORK_DIR/$(basename "$p").png" ||
    fail "no $p in the main pack"
done

cd "$content"
log=$FONDAREL_WORK_DIR/program.log
FONDAREL_LOG=stderr "$program" --windowed >"$log" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true' EXIT

window=$(wait_for_window Fondarel 60)
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
# The map is drawn for 1280 x 800; the narrow mode shows it 128 pixels left and 32 up.
case "$WIDTH" in
  1280) panel_x=350 dx=0 dy=0 ;;
  1024) panel_x=222 dx=-128 dy=-32 ;;
  *) fail "unexpected picture size ${WIDTH} x ${HEIGHT}" ;;
esac

hold_key() {
  xdotool keydown --window "$window" "$1"
  sleep 0.15
  xdotool keyup --window "$window" "$1"
}
click() {  # click X Y, in the game picture's pixels
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.1
}
shown() { [ "$(grep -c "CSceneMenu: Page $1 shown" "$log")" -ge "$2" ]; }
map_opened() { grep -q "CSceneLevelsMap: Open" "$log"; }

# The name entry of a first run, then the main page's Play.
wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
xdotool type --window "$window" --delay 120 "Zoe"
sleep 0.3
hold_key Return
wait_until 60 shown 0 1 || fail "the main page did not come after the name"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 30 map_opened || fail "Play did not open the levels map"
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
sleep 1
close_tips "$log" "$window"
wait_until 20 map_shown || fail "the screen does not show the levels map (see map.png)"
# Open and locked levels look different.
! near "${expected[6]}" "${expected[7]}" 24 || fail "open and locked levels look alike"

# The window's close box ends the program from the map.
kill -TERM "$pid"
gone() { ! kill -0 $pid 2>/dev/null; }
wait_until 30 gone || fail "the program did not end after the close request"
trap - EXIT
wait $pid || fail "the program ended with an error"
echo "menu to map: ok"
