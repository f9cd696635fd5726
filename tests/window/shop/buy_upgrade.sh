# A new player's way to a first upgrade in the real program: the name typed, Play, a typed
# word that opens level 1, a click on level 1 (which needs the water bottle) and the
# notice's Shop button; in the shop a coin word brings 100, a click on the water zone opens
# the purchase window and its buy button pays: the shop comes back with 0 on its panel and
# the water bottle at level 1.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

prepare_content

start_game
[ "$WIDTH" = 1280 ] || fail "unexpected picture size ${WIDTH} x ${HEIGHT}"

open_map_as_new_player

# The map's word that opens the next locked level: the map opens again.
settle CSceneLevelsMap
xdotool type --window "$window" --delay 80 "letmeinplease"
wait_until 120 map_opens 2 || fail "the typed word did not open level 1"
settle CSceneLevelsMap
# Level 1 needs the water bottle: the notice opens; its Shop button leads to the shop.
click 255 411
wait_for_log 120 "$log" "CSmallPanel: NeedShop waits for the player" ||
  fail "level 1 did not bring the need-shop notice"
click 780 500
wait_until 120 logged "CSceneShop: Open with 0 on the panel, water at level 0" ||
  fail "the notice's Shop button did not open the shop"
settle CSceneShop
xdotool type --window "$window" --delay 80 "pennyforyou"
wait_until 120 logged "CSceneShop: Open with 100 on the panel" ||
  fail "the coin word did not bring 100"
settle CSceneShop
# The water zone, then the window's buy button once it has unfolded.
click 268 128
wait_for_log 120 "$log" "CSubSceneBuyUpgrade: Shown at price 100" ||
  fail "the water zone did not open its purchase window at 100"
click 640 568
wait_until 120 logged "CSceneShop: Open with 0 on the panel, water at level 1" ||
  fail "the purchase did not pay 100 for the water bottle"
screenshot "$FONDAREL_WORK_DIR/shop.png"

close_game
echo "shop purchase: ok"
