# A new player's way to a first upgrade in the real program: the name typed, Play, a typed
# word that opens level 1, a click on level 1 (which needs the water bottle) and the
# notice's Shop button; in the shop a coin word brings 100, a click on the water zone opens
# the purchase window and its buy button pays: the shop comes back with 0 on its panel and
# the water bottle at level 1.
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
[ "$WIDTH" = 1280 ] || fail "unexpected picture size ${WIDTH} x ${HEIGHT}"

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
logged() { grep -qE "$1" "$log"; }
map_opens() { [ "$(grep -c "CSceneLevelsMap: Open" "$log")" -ge "$1" ]; }

wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
xdotool type --window "$window" --delay 120 "Zoe"
sleep 0.3
hold_key Return
wait_until 60 shown 0 1 || fail "the main page did not come after the name"
click $((350 + 290)) $((348 + 80 + 25))
wait_until 30 map_opens 1 || fail "Play did not open the levels map"

# The map's word that opens the next locked level: the map opens again. A new player's
# first tips are read and closed first: no word counts under a tip.
sleep 1.5
close_tips "$log" "$window"
xdotool type --window "$window" --delay 80 "letmeinplease"
wait_until 20 map_opens 2 || fail "the typed word did not open level 1"
sleep 1.5
close_tips "$log" "$window"
# Level 1 needs the water bottle: the notice opens; its Shop button leads to the shop.
click 255 411
sleep 1.5
click 780 500
wait_until 30 logged "CSceneShop: Open with 0 on the panel, water at level 0" ||
  fail "the notice's Shop button did not open the shop"
sleep 1.5
close_tips "$log" "$window"
xdotool type --window "$window" --delay 80 "pennyforyou"
wait_until 20 logged "CSceneShop: Open with 100 on the panel" ||
  fail "the coin word did not bring 100"
sleep 1.5
close_tips "$log" "$window"
# The water zone, then the window's buy button once it has unfolded.
click 268 128
sleep 2
click 640 568
wait_until 20 logged "CSceneShop: Open with 0 on the panel, water at level 1" ||
  fail "the purchase did not pay 100 for the water bottle"
screenshot "$FONDAREL_WORK_DIR/shop.png"

kill -TERM "$pid"
gone() { ! kill -0 $pid 2>/dev/null; }
wait_until 30 gone || fail "the program did not end after the close request"
trap - EXIT
wait $pid || fail "the program ended with an error"
echo "shop purchase: ok"
