# A new player's first level in the real program: the name typed on the first run, Play,
# level 0 on the map; then a ring cake baked, glazed with chocolate and served to the first
# customer, whose coin must show on the bottom panel's money.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

prepare_content

start_game
# Menu and map are drawn for 1280 x 800 and shown 128 left and 32 up in the narrow mode;
# the level moves only left, and the bottom panel keeps to the bottom of the picture, where
# its money (digits, then the goals) starts at money_x, money_y.
mdx=$menu_dx mdy=$menu_dy
case "$WIDTH" in
  1280) dx=0 money_x=752 money_y=746 ;;
  1024) dx=-128 money_x=594 money_y=714 ;;
esac

shot() { import -window "$window" "$1" 2>/dev/null; }

open_map_as_new_player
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
# The tip that asks for the ring oven lights that oven and dims the kitchen around it: the
# stock plates below are darker than once the tips are over (compared at the end).
ring_tip() { tips; logged "Open step 3 of mode 0"; }
wait_until 60 ring_tip || fail "no tip asked for the ring oven"
sleep 1.5  # the tip fades in
shot "$FONDAREL_WORK_DIR/tip.png"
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

# The spotlight of the ring oven's tip: the ring oven as bright as without a tip, the stock
# plates and the counter dimmed.
brightness() {
  local -a c=($(pixel "$1" "$2" "$3"))
  echo $((c[0] + c[1] + c[2]))
}
for spot in "ring oven 944 530 lit" "stock plate 1076 665 dimmed" "counter 700 470 dimmed"; do
  read -r name part x y want <<<"$spot"
  name="$name $part"
  during=$(brightness "$FONDAREL_WORK_DIR/tip.png" $((x + dx)) "$y")
  after=$(brightness "$FONDAREL_WORK_DIR/after.png" $((x + dx)) "$y")
  case "$want" in
    lit) [ $((during * 10)) -ge $((after * 9)) ] ||
      fail "the $name is not lit under its tip ($during against $after, see tip.png)" ;;
    dimmed) [ $((during * 10)) -le $((after * 8)) ] ||
      fail "the $name is not dimmed under the tip ($during against $after, see tip.png)" ;;
  esac
done

# The window's close box asks before leaving a level; the signal ends the program.
close_game
echo "level 0 served: ok"
