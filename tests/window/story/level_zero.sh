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
settle CSceneLevelsMap
# Level 0's button.
click $((294 + dx)) $((458 + dy))
wait_until 120 logged "CSceneStory: Open part 0" || fail "level 0 did not open the story"
# The title card, the worker, the fade: View 1 follows.
wait_until 120 logged "CSceneStory: part 0 step 1" || fail "the story did not reach its first view"
story=$FONDAREL_WORK_DIR/story.png
wait_until 120 story_view_shown "$story" ||
  fail "the story's first view is not on the screen (see story.png)"
hold_key Escape
wait_until 120 logged "CSceneStory: Close at part 0 step 1, next scene 4, scene mode 0" ||
  fail "Escape did not leave the story for level 0 ($(grep "CSceneStory: Close" "$log"))"

# Level 0 plays on: the playing scene has opened its first tip, and the program still runs.
wait_for_log 120 "$log" "CSubSceneTutorial: Open step [0-9]+ of mode 0" ||
  fail "level 0 did not begin after the story (see program.log)"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the story (see program.log)"
kill -KILL "$pid"
trap - EXIT
echo "story before level 0: ok"
