# A new player's way to a first dragon lesson in the real program: the typed words that open
# levels 1 to 4, the need-shop notice's Shop button, two coin words for the lesson's price,
# a click on the lesson zone and the start panel's start button. The lesson then teaches
# itself: its first two tips come over the still lesson, each closed by a click, and come
# once only.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

prepare_content

start_game
[ "$WIDTH" = 1280 ] || fail "unexpected picture size ${WIDTH} x ${HEIGHT}"

count() { grep -cE "$1" "$log" || true; }

open_map_as_new_player

# The lesson zone opens with level 4: four typed words, each opening the next locked level.
for opens in 2 3 4 5; do
  settle CSceneLevelsMap
  xdotool type --window "$window" --delay 80 "letmeinplease"
  wait_until 120 map_opens $opens || fail "typed word $((opens - 1)) did not open a level"
done
settle CSceneLevelsMap
# Level 1 needs the water bottle: the notice's Shop button leads to the shop.
click 255 411
wait_for_log 120 "$log" "CSmallPanel: NeedShop waits for the player" ||
  fail "level 1 did not bring the need-shop notice"
click 780 500
wait_until 120 logged "CSceneShop: Open with 0 on the panel" ||
  fail "the notice's Shop button did not open the shop"
for money in 100 200; do
  settle CSceneShop
  xdotool type --window "$window" --delay 80 "pennyforyou"
  wait_until 120 logged "CSceneShop: Open with $money on the panel" ||
    fail "the coin word did not bring the shop to $money"
done
settle CSceneShop

# The lesson zone, then the start panel's start button once it has unfolded.
click 1013 565
wait_for_log 120 "$log" "CSubSceneStartBeasty: Shown" || fail "the lesson zone did not open its start panel"
click 640 568
lesson_tip() { logged "CSubSceneTutorial: Open step $1 of mode 2"; }
takes_close() { logged "CSubSceneTutorial: Step $1 of mode 2 takes its close"; }
wait_until 120 lesson_tip 0 || fail "the lesson did not show its first tip"
# A click closes a tip once it takes its close; the next tip follows the first.
wait_until 120 takes_close 0 || fail "the lesson's first tip never took its close"
screenshot "$FONDAREL_WORK_DIR/lesson_tip.png"
click 640 300
wait_until 120 lesson_tip 1 || fail "the lesson's second tip did not follow the first"
wait_until 120 takes_close 1 || fail "the lesson's second tip never took its close"
click 640 300
closed() { [ "$(count "CSubSceneTutorial: Closed")" -ge "$1" ]; }
wait_until 120 closed "$(count "CSubSceneTutorial: Open step")" ||
  fail "the lesson's second tip did not close"
# No lemon bought: once the two are read the lesson runs with no tip due; no third came,
# and the first two never again.
runs_on() {
  grep -E "CSubSceneTutorial: Closed|CSceneTeachBeasty: The lesson runs with no tip due" "$log" |
    tail -n1 | grep -q "The lesson runs"
}
wait_until 120 runs_on || fail "the lesson did not run on after its tips"
[ "$(count "Open step [0-9]+ of mode 2")" = 2 ] ||
  fail "the lesson showed $(count "Open step [0-9]+ of mode 2") tips, not 2 (see program.log)"

close_game
echo "dragon lesson tips: ok"
