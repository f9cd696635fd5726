# The kit's window under a window manager (openbox): in a window it has the shape of the
# region it was given and is not kept above others; in full screen it is a rectangle of the
# screen's size kept above others; back in a window it has its region again. Without a
# region the window is a plain rectangle in a window. The shape is read back from the X
# server, the stacking from the window manager's state of the window.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

bin="$FONDAREL_BINARY_DIR/tests/window/engine"
probe="$bin/kit_window_probe"
[ -x "$probe" ] || fail "the probe $probe is not built"
command -v openbox >/dev/null || fail "openbox is missing (scripts/install-deps.sh installs it)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

openbox --sm-disable >openbox.log 2>&1 &
pids+=($!)
wait_until 60 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
  fail "the window manager did not start: $(cat openbox.log)"

# shape_is WINDOW EXPECTED: the window's bounding shape, one "x y w h" line per rectangle
# ("unshaped" for none), is EXPECTED.
shape_is() {
  [ "$("$bin/x_shape_rects" "$1")" = "$2" ]
}
# above WINDOW: the window manager keeps the window above others.
above() {
  xprop -id "$1" _NET_WM_STATE | grep -qE '_NET_WM_STATE_ABOVE(,|$)'
}
not_above() {
  ! above "$1"
}
full_and_above() {
  above "$1" && xprop -id "$1" _NET_WM_STATE | grep -qE '_NET_WM_STATE_FULLSCREEN(,|$)'
}
lines() {
  grep -c "^$2\$" "$1" || true
}

# run_probe NAME WINDOWED_SHAPE [--region RECTS]: one probe through window, full screen and
# window again.
run_probe() {
  local name=$1 windowed_shape=$2
  shift 2
  local events=$FONDAREL_WORK_DIR/$name.txt
  "${game_env[@]}" "$probe" --events "$events" "$@" &
  local pid=$!
  pids+=("$pid")
  local win
  win=$(wait_for_window "Kit Probe" 60)
  wait_until 60 grep -q '^ready 1$' "$events" || fail "$name never got ready: $(cat "$events")"

  wait_until 30 shape_is "$win" "$windowed_shape" ||
    fail "$name: windowed shape is '$("$bin/x_shape_rects" "$win")'"
  not_above "$win" || fail "$name: kept above others in a window: $(xprop -id "$win" _NET_WM_STATE)"

  touch "$events.switch"
  wait_until 30 grep -q '^mode 0$' "$events" || fail "$name did not switch to full screen"
  wait_until 30 full_and_above "$win" ||
    fail "$name: full screen not kept above others: $(xprop -id "$win" _NET_WM_STATE)"
  wait_until 30 shape_is "$win" "0 0 1280 1024" ||
    fail "$name: full-screen shape is '$("$bin/x_shape_rects" "$win")'"

  touch "$events.switch"
  wait_until 30 grep -q '^mode 1$' "$events" || fail "$name did not switch back to a window"
  wait_until 30 not_above "$win" ||
    fail "$name: still above others in a window: $(xprop -id "$win" _NET_WM_STATE)"
  wait_until 30 shape_is "$win" "$windowed_shape" ||
    fail "$name: windowed shape after full screen is '$("$bin/x_shape_rects" "$win")'"
  probe_window=$win
  probe_events=$events
  probe_pid=$pid
}

# end_probe: the probe shuts down cleanly.
end_probe() {
  touch "$probe_events.quit"
  wait_until 30 grep -q '^done$' "$probe_events" || fail "the probe did not shut down cleanly"
  wait "$probe_pid" || fail "the probe exited with $?"
}

# A T of two rectangles: the X server keeps them as they are (one band each). A rectangle
# of no width adds nothing.
run_probe shaped $'0 0 200 100\n50 100 100 50' --region "0,0,200,100;50,100,100,50;300,0,0,40"
# What shows is the region alone: the picture's colour inside, what lies behind outside.
# The client area's place on the screen, as the X server has it (under a window manager
# xdotool shifts its position by the frame's extents).
info=$(xwininfo -id "$probe_window")
X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
wait_for_pixel 30 shaped.png $((X + 10)) $((Y + 10)) "32 96 192" || fail "no picture in the region"
near "$(pixel shaped.png $((X + 60)) $((Y + 140)))" "32 96 192" || fail "no picture in the T's foot"
near "$(pixel shaped.png $((X + 300)) $((Y + 300)))" "32 96 192" 40 &&
  fail "the picture shows outside the region"
near "$(pixel shaped.png $((X + 20)) $((Y + 120)))" "32 96 192" 40 &&
  fail "the picture shows beside the T's foot"
end_probe

# The program passes no region: a plain rectangle in a window.
run_probe plain unshaped
end_probe
echo "kit window test passed"
