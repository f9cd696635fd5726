# A new player's first level in the real program: the name typed on the first run, Play,
# level 0 on the map; then a ring cake baked, glazed with chocolate and served to the first
# customer, whose coin must show on the bottom panel's money.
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
"${game_env[@]}" FONDAREL_LOG=stderr "$program" --windowed >"$log" 2>&1 &
pid=$!
trap 'kill -KILL $pid 2>/dev/null || true' EXIT

window=$(wait_for_window Fondarel 60)
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
# Menu and map are drawn for 1280 x 800 and shown 128 left and 32 up in the narrow mode;
# the level moves only left, and the bottom panel keeps to the bottom of the picture, where
# its money (digits, then the goals) starts at money_x, money_y.
case "$WIDTH" in
  1280) panel_x=350 mdx=0 mdy=0 dx=0 money_x=752 money_y=746 ;;
  1024) panel_x=222 mdx=-128 mdy=-32 dx=-128 money_x=594 money_y=714 ;;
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
shot() { import -window "$window" "$1" 2>/dev/null; }

wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
xdotool type --window "$window" --delay 120 "Zoe"
sleep 0.3
hold_key Return
wait_until 60 shown 0 1 || fail "the main page did not come after the name"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 30 map_opened || fail "Play did not open the levels map"
sleep 1.5
close_tips "$log" "$window"
click $((294 + mdx)) $((458 + mdy))
# A new player's level 0 begins with the story, when the program has it; Escape skips it
# once its first view is up.
story_or_level() { grep -q "CSceneStory: Open part 0" "$log" || rail; }

# The level is on the screen when the counter's honey-wood rail shows at its place.
rail() {
  shot "$FONDAREL_WORK_DIR/level.png" || return 1
  local -a c=($(pixel "$FONDAREL_WORK_DIR/level.png" $((400 + dx)) 411))
  [ "${c[0]}" -gt 150 ] && [ "${c[0]}" -gt "${c[1]}" ] && [ "${c[1]}" -gt "${c[2]}" ]
}
wait_until 60 story_or_level || fail "level 0 did not open from the map (see level.png)"
if grep -q "CSceneStory: Open part 0" "$log"; then
  wait_until 60 grep -q "CSceneStory: part 0 step 1" "$log" || fail "the story did not go on"
  sleep 1
  hold_key Escape
fi
wait_until 60 rail || fail "level 0 did not open after the story (see level.png)"
sleep 2  # past the fade-in
# A new player's first level teaches the kitchen: the tips a key closes are read and closed,
# those that wait for a click on the oven or the machine close with the clicks below.
close_tips "$log" "$window"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
sleep 0.3
shot "$FONDAREL_WORK_DIR/before.png"

# Level 0's first customer asks for a ring cake glazed with chocolate. The ring form bakes
# for about 4.5 s and the chocolate machine glazes for about 3 s at 60 frames a second; no
# cake burns in level 0, so the waits are generous.
tips() { close_tips "$log" "$window"; }
click $((944 + dx)) 497
sleep 9
tips
click $((944 + dx)) 497
tips
click $((564 + dx)) 610
sleep 7
tips
click $((564 + dx)) 610
tips
click $((552 + dx)) 172
tips
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
# The coin pays when its flight ends and the panel counts the money up: the money's part of
# the panel (left of its goals, which stay) changes from the level's start, and stays changed.
region=78x44+${money_x}+${money_y}
money_changed() {
  tips
  shot "$FONDAREL_WORK_DIR/after.png" || return 1
  local diff
  diff=$(compare -metric AE -fuzz 10% -crop "$region" "$FONDAREL_WORK_DIR/before.png" \
    "$FONDAREL_WORK_DIR/after.png" null: 2>&1 || true)
  [ "${diff%% *}" -gt 150 ] 2>/dev/null
}
wait_until 30 money_changed || fail "no money arrived on the bottom panel (see after.png)"

# The window's close box asks before leaving a level; the signal ends the program.
kill -TERM "$pid"
gone() { ! kill -0 $pid 2>/dev/null; }
wait_until 30 gone || fail "the program did not end after the close request"
trap - EXIT
wait $pid || fail "the program ended with an error"
echo "level 0 served: ok"
