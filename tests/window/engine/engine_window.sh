# The engine's window under Xvfb: a click arrives as an event in game-picture pixels, Alt+Enter
# switches to desktop full screen with the picture scaled to fit and letterboxed (and back),
# the pointer stays in game pixels there, and a second copy brings the first to the front
# and stops.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

probe="$FONDAREL_BINARY_DIR/tests/window/engine/engine_window_probe"
[ -x "$probe" ] || fail "the probe $probe is not built"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

# The screen is 1280x1024: a 1024x768 window fits, a 4:3-ish desktop is not wide.
"${game_env[@]}" "$probe" --events a.txt --product FondarelProbe --title "Probe A" --colour 2060c0 &
pid_a=$!
pids+=("$pid_a")
win_a=$(wait_for_window "Probe A")
wait_until 120 grep -q '^ready 1024 768 0$' a.txt || fail "probe A never got ready: $(cat a.txt)"

xprop -id "$win_a" WM_CLASS | grep -q '"FondarelProbe"' || fail "window class: $(xprop -id "$win_a" WM_CLASS)"
eval "$(xdotool getwindowgeometry --shell "$win_a")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}"
win_x=$X
win_y=$Y

# A click in the window arrives as one press and one release at the game pixel.
xdotool mousemove --window "$win_a" 100 50 click 1
wait_until 120 grep -q '^down 0 100 50$' a.txt || fail "no click at (100, 50): $(tail -5 a.txt)"
wait_until 120 grep -q '^up 0 100 50$' a.txt || fail "no release at (100, 50)"
# Typed characters arrive as UTF-16 units, Backspace as the character 8.
xdotool type --delay 120 'a;'
xdotool key BackSpace
wait_until 120 grep -q '^char 97$' a.txt || fail "no typed a"
wait_until 120 grep -q '^char 59$' a.txt || fail "no typed ;"
wait_until 120 grep -q '^char 8$' a.txt || fail "Backspace gave no character 8"
# The probe says it is ready at its first update, before its first picture is shown.
wait_for_pixel 120 windowed.png $((win_x + 512)) $((win_y + 384)) "32 96 192" ||
  fail "scene colour missing"

# Alt+Enter: desktop full screen. 1024x768 scaled by 1.25 is 1280x960, with 32-pixel bars.
xdotool key alt+Return
wait_until 120 grep -q '^fullscreen 1$' a.txt || fail "Alt+Enter did not switch to full screen"
wait_until 120 bash -c "xdotool getwindowgeometry '$win_a' | grep -q 'Geometry: 1280x1024'" ||
  fail "full-screen window: $(xdotool getwindowgeometry "$win_a")"
grep -q '^press 13$' a.txt && fail "Alt+Enter reached the game as a key"
# The first frame in full screen is there once the picture's top left corner has come down
# to the top bar's edge: until then the window, already of the screen's size, may still show
# the last picture drawn in the window, at its top left.
full_screen_drawn() {
  screenshot full.png && near "$(pixel full.png 4 36)" "255 255 255" &&
    near "$(pixel full.png 4 28)" "0 0 0" 8
}
wait_until 120 full_screen_drawn || fail "no picture drawn in full screen (see full.png)"
near "$(pixel full.png 640 10)" "0 0 0" 8 || fail "no bar at the top"
near "$(pixel full.png 640 1015)" "0 0 0" 8 || fail "no bar at the bottom"
near "$(pixel full.png 640 500)" "32 96 192" || fail "scene colour missing in full screen"
near "$(pixel full.png 4 36)" "255 255 255" || fail "top left corner not at (0, 32)"
near "$(pixel full.png 4 28)" "0 0 0" 8 || fail "picture starts above y 32"
near "$(pixel full.png 1276 988)" "255 255 255" || fail "bottom right corner not at (1280, 992)"
near "$(pixel full.png 1276 996)" "0 0 0" 8 || fail "picture ends below y 992"

# The pointer the game sees is in game pixels: screen (640, 512) is game (512, 384).
xdotool mousemove 640 512 click 1
wait_until 120 grep -q '^down 0 512 384$' a.txt || fail "full-screen click: $(tail -5 a.txt)"
# Over the top bar the pointer leaves the picture and is put back on its edge.
xdotool mousemove 100 10
wait_until 120 grep -q '^out 0 80 -1[78]$' a.txt || fail "no MouseOut over the bar: $(tail -3 a.txt)"
wait_until 120 bash -c "xdotool getmouselocation | grep -q 'y:3[23] '" ||
  fail "cursor not kept on the picture: $(xdotool getmouselocation)"

# And back to the window, where it was.
xdotool key alt+Return
wait_until 120 grep -q '^fullscreen 0$' a.txt || fail "Alt+Enter did not switch back"
wait_until 120 bash -c "xdotool getwindowgeometry '$win_a' | grep -q 'Geometry: 1024x768'" ||
  fail "window after full screen: $(xdotool getwindowgeometry "$win_a")"
# Outside the window the pointer is still followed, in game pixels off the picture.
xdotool mousemove 20 20
want="$((20 - win_x)) $((20 - win_y))"
wait_until 120 grep -qE "^(move|out) 0 $want\$" a.txt || fail "pointer outside: $(tail -3 a.txt)"

# Another program's window on top of A...
"${game_env[@]}" "$probe" --events b.txt --product FondarelOther --title "Probe B" --colour c04020 &
pid_b=$!
pids+=("$pid_b")
win_b=$(wait_for_window "Probe B")
wait_until 120 grep -q '^ready' b.txt || fail "probe B never got ready"
wait_for_pixel 120 covered.png 640 512 "192 64 32" || fail "B does not cover A"

# ...and a second copy of A: it brings A to the front and stops without a window.
set +e
timeout 240 "${game_env[@]}" "$probe" --events c.txt --product FondarelProbe --title "Probe C" --colour 20c040
rc=$?
set -e
[ "$rc" = 3 ] || fail "second copy exited with $rc"
grep -q '^not started$' c.txt || fail "second copy: $(cat c.txt)"
xdotool search --name "Probe C" >/dev/null 2>&1 && fail "second copy made a window"
wait_until 120 bash -c "import -window root front.png && [ \"\$(convert front.png -format '%[fx:int(255*p{640,512}.r)]' info:)\" -lt 60 ]" ||
  fail "A did not come to the front"
# It is the active window again: its frames run (a window that never heard of focus counts
# as active too).
if grep -q '^focus lost$' a.txt; then
  wait_until 120 bash -c "tail -n 20 a.txt | grep -q '^focus gained$'" || fail "A is not active again"
fi

# The close box ends both cleanly. B, behind A now, is given the keyboard afterwards, so that
# its frames run again.
touch a.txt.quit
wait_until 120 grep -q '^done$' a.txt || fail "probe A did not shut down cleanly"
xdotool windowfocus "$win_b"
touch b.txt.quit
wait_until 120 grep -q '^done$' b.txt || fail "probe B did not shut down cleanly"
wait "$pid_a" || fail "probe A exited with $?"
wait "$pid_b" || fail "probe B exited with $?"
echo "engine window test passed"
