# A new player's way into level 0: the name, Play, level 0 on the map, and then the story:
# its title card, its first view once the worker has bound the pictures, a screenshot of
# it, and Escape, which leaves for the playing scene with the level's mode.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

prepare_content

start_game
dx=$menu_dx dy=$menu_dy

open_map_as_new_player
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
