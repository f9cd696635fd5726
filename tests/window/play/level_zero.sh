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
settle CSceneLevelsMap
click $((294 + mdx)) $((458 + mdy))
# A new player's level 0 begins with the story, when the program has it.
story_or_level() { grep -q "CSceneStory: Open part 0" "$log" || rail; }

# The level is on the screen when the counter's honey-wood rail shows at its place.
rail() {
  shot "$FONDAREL_WORK_DIR/level.png" || return 1
  local -a c=($(pixel "$FONDAREL_WORK_DIR/level.png" $((400 + dx)) 411))
  [ "${c[0]}" -gt 150 ] && [ "${c[0]}" -gt "${c[1]}" ] && [ "${c[1]}" -gt "${c[2]}" ]
}
wait_until 120 story_or_level || fail "level 0 did not open from the map (see level.png)"
# The story is left to run to its end (the story's own test skips it with Escape): an Escape
# that a busy machine delivers only after the story has ended would pause the level.
if grep -q "CSceneStory: Open part 0" "$log"; then
  wait_until 300 logged "CSceneStory: Close at part 0" || fail "the story did not end"
fi
wait_until 120 rail || fail "level 0 did not open after the story (see level.png)"

# A new player's first level teaches the kitchen: the tips a key closes are read and closed
# as they come; those that wait for a click on the oven or the machine close with the
# clicks below, which reach what the tip shows.
oven_x=$((944 + dx)) oven_y=497 machine_x=$((564 + dx)) machine_y=610
key_tips() { close_tips "$log" "$window"; }
# tips: closes the tips a key closes, and one that waits for a click on the ring oven or the
# chocolate machine (the level stands still under a tip) with that click.
tips() {
  local closed step
  key_tips
  [ "$(tip_state "$log")" = clicked ] || return 0
  step=$(grep -E 'CSubSceneTutorial: Step [0-9]+ of mode 0 takes its close' "$log" | tail -n1 |
    sed -E 's/.*Step ([0-9]+) of mode.*/\1/')
  closed=$(grep -c 'CSubSceneTutorial: Closed' "$log" || true)
  local x y tries=0
  case "$step" in
    3 | 4) x=$oven_x y=$oven_y ;;
    5 | 6) x=$machine_x y=$machine_y ;;
    # The next customers' cakes, should they come first: the star and the wave ovens.
    9) x=$((1014 + dx)) y=504 ;;
    10) x=$((1086 + dx)) y=512 ;;
    *) fail "level 0 showed tip $step, which waits for a click this test does not make" ;;
  esac
  # The tip takes a click only with the pointer over what it shows, as the game last saw the
  # pointer: on a busy machine the click can come in the same frame as the move there, and
  # is then taken by nothing, so it is made again while the tip stays.
  until tips_closed "$log" "$closed"; do
    [ $tries -lt 8 ] || fail "clicks did not close tip $step"
    tries=$((tries + 1))
    click "$x" "$y"
    wait_until 15 tips_closed "$log" "$closed" || true
  done
  key_tips
}
opened_tips() { grep -c "CSubSceneTutorial: Open step" "$log" || true; }
# still_shot FILE: a picture of the level with no tip over it (none opened while it was
# taken).
still_shot() {
  local opened
  opened=$(opened_tips)
  [ "$(tip_state "$log")" = none ] && fresh_shot "$1" && [ "$(opened_tips)" = "$opened" ] &&
    [ "$(tip_state "$log")" = none ]
}
# The money before any is earned, in a picture with no tip over it: taken whenever the
# level shows no tip, before the first customer is served.
before=$FONDAREL_WORK_DIR/before.png
take_before() {
  [ -e "$before" ] && return 0
  xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
  still_shot "$FONDAREL_WORK_DIR/shot.png" && mv "$FONDAREL_WORK_DIR/shot.png" "$before"
  return 0
}
# The level's first tip comes once it has faded in.
wait_for_log 120 "$log" "CSubSceneTutorial: Open step [0-9]+ of mode 0" ||
  fail "the level's first tip did not come"
# The tip that asks for the ring oven lights that oven and dims the kitchen around it: the
# stock plates below are darker than once the tips are over (compared at the end), from the
# tip's first frame on. It takes its close from that frame, and waits for the click on the
# oven: a picture drawn after it says so shows it.
ring_tip() {
  key_tips
  grep -q "CSubSceneTutorial: Step 3 of mode 0 takes its close" "$log"
}
wait_until 120 ring_tip || fail "no tip asked for the ring oven"
fresh_shot "$FONDAREL_WORK_DIR/tip.png" || fail "no picture of the ring oven's tip"
tips
take_before

# Level 0's first customer asks for a ring cake glazed with chocolate, from the ring oven
# and the chocolate machine. Each click is made again should a tip that opened just before
# it have taken it; the kitchen says in the log what it does.
# act SECONDS CHECK X Y [X Y]: clicks the points in turn (closing the tips on the way)
# until CHECK holds.
act() {
  local limit=$1 check=$2 end=$((SECONDS + $1))
  shift 2
  until $check; do
    [ $SECONDS -lt $end ] || return 1
    local -a points=("$@")
    local i
    for ((i = 0; i < ${#points[@]}; i += 2)); do
      # A tip that waits for a click on this point takes this click, and passes it on.
      key_tips
      click "${points[i]}" "${points[i + 1]}"
    done
    wait_until 15 $check || true
    take_before
  done
}
# kitchen_done PATTERN: the kitchen has logged it; the tips that come meanwhile (the level
# stands still under a tip) are closed, and the money's picture is taken when none is open.
kitchen_done() {
  logged "$1" && return 0
  tips
  take_before
  return 1
}
baking() { logged "CCOCircle: a cake is baking"; }
act 120 baking $oven_x $oven_y || fail "the ring oven did not take the dough"
wait_until 300 kitchen_done "CCOCircle: the cake is baked" || fail "the ring cake was not baked"
glazing() { logged "CCOChocolator: a cake is glazing"; }
act 120 glazing $oven_x $oven_y $machine_x $machine_y ||
  fail "the cake did not go from the oven onto the chocolate machine"
wait_until 300 kitchen_done "CCOChocolator: the cake is glazed" || fail "the cake was not glazed"
[ -e "$before" ] || fail "the level never showed without a tip before the first cake was served"

# The coin pays when its flight ends and the panel counts the money up: the money's part of
# the panel (left of its goals, which stay) changes from the level's start, and stays changed.
region=78x44+${money_x}+${money_y}
money_changed() {
  tips
  xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
  wait_until 10 still_shot "$FONDAREL_WORK_DIR/after.png" || return 1
  local diff
  diff=$(compare -metric AE -fuzz 10% -crop "$region" "$before" \
    "$FONDAREL_WORK_DIR/after.png" null: 2>&1 || true)
  [ "${diff%% *}" -gt 150 ] 2>/dev/null
}
act 180 money_changed $machine_x $machine_y 552 172 ||
  fail "no money arrived on the bottom panel (see after.png)"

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
