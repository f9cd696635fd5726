# A new player's way into level 0: the name, Play, level 0 on the map, and then the story:
# its title card, its first view once the worker has bound the pictures, a screenshot of
# it, and Escape, which leaves for the playing scene with the level's mode.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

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

cd "$content"
log=$FONDAREL_WORK_DIR/program.log
FONDAREL_LOG=stderr "$program" --windowed >"$log" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true' EXIT

window=$(wait_for_window Fondarel 60)
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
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
logged() { grep -q "$1" "$log"; }
shown() { [ "$(grep -c "CSceneMenu: Page $1 shown" "$log")" -ge "$2" ]; }

wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
xdotool type --window "$window" --delay 120 "Zoe"
sleep 0.3
hold_key Return
wait_until 60 shown 0 1 || fail "the main page did not come after the name"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 30 logged "CSceneLevelsMap: Open" || fail "Play did not open the levels map"
sleep 1.5
# Level 0's button.
close_tips "$log" "$window"
click $((294 + dx)) $((458 + dy))
wait_until 30 logged "CSceneStory: Open part 0" || fail "level 0 did not open the story"
# The title card, the worker, the fade: View 1 follows.
wait_until 60 logged "CSceneStory: part 0 step 1" || fail "the story did not reach its first view"
sleep 2.5
import -window "$window" "$FONDAREL_WORK_DIR/story.png" 2>/dev/null || true
# The window shows the night sky of View 1 (dark blue), not the black of the title card.
if [ "$WIDTH" = 1280 ]; then wx=649 wy=305; else wx=521 wy=289; fi
sky=$(pixel "$FONDAREL_WORK_DIR/story.png" "$wx" "$wy")
read -r r _ b <<<"$sky"
[ "$b" -gt "$r" ] && [ "$b" -gt 30 ] || fail "the story's first view is not on the screen (see story.png: $sky)"
hold_key Escape
wait_until 30 logged "CSceneStory: Close at part 0 step 1, next scene 4, scene mode 0" ||
  fail "Escape did not leave the story for level 0"

# Level 0 plays on: the program is still running a while later (in a level the close box
# pauses rather than quits, so it is ended here).
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended after the story (see program.log)"
kill -KILL "$pid"
trap - EXIT
echo "story before level 0: ok"
