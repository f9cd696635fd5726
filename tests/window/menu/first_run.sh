# A first run of the real program on a fresh home folder: the menu opens on the name entry,
# a name typed there and confirmed with Enter becomes profile 0, and the volumes set with
# the options page's sliders are in the settings file once the program has quit.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

# The content, with a web page shortcut that names no page.
prepare_content

save="$XDG_DATA_HOME/Korlune Games/Fondarel/Save"
profile="$save/Profile0.datc"
settings="$save/Fondarel.datc"

# The wide picture is 1280 x 800; the narrow one 1024 x 768, with the small panel 128
# pixels further left (panel_x).
start_game
screen_width=$WIDTH
screen_height=$HEIGHT

# Characters are typed more slowly than frames come; the menu says in the log which page
# has landed.
wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
grep -q "CSceneMenu: Opening on page 2" "$log" || fail "the menu did not open on the name entry"
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
# The typed characters and Enter reach the game in the order they were typed.
xdotool type --window "$window" --delay 120 "Zoe"
hold_key Return
wait_until 120 test -f "$profile" || fail "no profile file after typing a name and Enter"
# The name in the file, as UTF-16 (Z o e); the file may be written more than once.
holds_name() { od -An -tx1 -v "$profile" | tr -d ' \n' | grep -q "5a006f006500"; }
wait_until 120 holds_name || fail "the profile file does not hold the name typed"
[ ! -f "$save/Profile1.datc" ] || fail "a second profile was made"

# The bottom panel's three buttons are 202 pixels wide with equal gaps around them, 30
# pixels above the bottom edge.
gap=$(((screen_width - 3 * 202) / 3))
panel_y=$((screen_height - 30))
button_x() { echo $((gap / 2 + $1 * (202 + gap) + 101)); }
wait_until 120 shown 0 1 || fail "the main page did not come after the name"
click "$(button_x 1)" $panel_y
wait_until 120 shown 1 1 || fail "the options page did not come"

# The sliders of the options page: the small panel rests at (panel_x, 348) and bobs by 10
# pixels; the effects slider lies at (300, 151), the music slider at (300, 190), both
# 171 x 24. A press on the track sets the value there.
effects_before=$(byte_of "$settings" 3)
music_before=$(byte_of "$settings" 2)
# Each change is saved as it is made: the settings file is read until it holds it.
changed() { [ "$(byte_of "$settings" "$1")" != "$2" ]; }
click $((panel_x + 300 + 34)) $((348 + 151 + 12))
wait_until 120 changed 3 "$effects_before" || fail "the effects volume stayed $effects_before"
click $((panel_x + 300 + 120)) $((348 + 190 + 12))
wait_until 120 changed 2 "$music_before" || fail "the music volume stayed $music_before"
effects=$(byte_of "$settings" 3)
music=$(byte_of "$settings" 2)
[ "$effects" -ge 5 ] && [ "$effects" -le 35 ] || fail "effects volume $effects, not about 20"
[ "$music" -ge 55 ] && [ "$music" -le 85 ] || fail "music volume $music, not about 70"

# Back to the main page (the panel's first button) and quit there; the exit logo follows
# and the program ends by itself.
click "$(button_x 0)" $panel_y
wait_until 120 shown 0 2 || fail "the main page did not come back"
# A click that lands while the page still moves does nothing: click again until it ends.
quit() {
  game_gone && return 0
  click $((panel_x + 290)) $((348 + 180 + 25))
  wait_until 3 game_gone
}
wait_until 120 quit || fail "the program did not end after quit"
trap - EXIT
wait $pid || fail "the program ended with an error"

[ "$(byte_of "$settings" 3)" = "$effects" ] || fail "effects volume not kept at exit"
[ "$(byte_of "$settings" 2)" = "$music" ] || fail "music volume not kept at exit"
[ "$(byte_of "$settings" 4)" = 0 ] || fail "the current profile is not 0"
echo "name entry, profile and volumes: ok"
