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
# No word counts under a tip, so the map's tips are closed first.
for opens in 2 3 4 5; do
  sleep 1.5
  close_tips "$log" "$window"
  xdotool type --window "$window" --delay 80 "letmeinplease"
  wait_until 20 map_opens $opens || fail "typed word $((opens - 1)) did not open a level"
done
sleep 1.5
close_tips "$log" "$window"
# Level 1 needs the water bottle: the notice's Shop button leads to the shop.
click 255 411
sleep 1.5
click 780 500
wait_until 30 logged "CSceneShop: Open with 0 on the panel" ||
  fail "the notice's Shop button did not open the shop"
for money in 100 200; do
  sleep 1.5
  close_tips "$log" "$window"
  xdotool type --window "$window" --delay 80 "pennyforyou"
  wait_until 20 logged "CSceneShop: Open with $money on the panel" ||
    fail "the coin word did not bring the shop to $money"
done
sleep 1.5
close_tips "$log" "$window"

# The lesson zone, then the start panel's start button once it has unfolded.
click 1013 565
sleep 2.5
click 640 568
lesson_tip() { logged "CSubSceneTutorial: Open step $1 of mode 2"; }
wait_until 30 lesson_tip 0 || fail "the lesson did not show its first tip"
# A click closes a tip once its prompt shows; the next tip follows the first.
sleep 1.5
screenshot "$FONDAREL_WORK_DIR/lesson_tip.png"
click 640 300
wait_until 10 lesson_tip 1 || fail "the lesson's second tip did not follow the first"
sleep 1.5
click 640 300
closed() { [ "$(count "CSubSceneTutorial: Closed")" -ge "$1" ]; }
wait_until 10 closed "$(count "CSubSceneTutorial: Open step")" ||
  fail "the lesson's second tip did not close"
# No lemon bought: no third tip, and the first two never again.
sleep 3
[ "$(count "of mode 2")" = 2 ] || fail "the lesson showed $(count "of mode 2") tips, not 2"

close_game
echo "dragon lesson tips: ok"
