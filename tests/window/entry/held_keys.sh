# Starts the game on the built content with Shift and Ctrl held, on a desktop large enough
# for the wide mode and with no settings saved (which would mean full screen): the window
# must come up as a 1024x768 window (full screen would cover the desktop; the wide mode
# would make it 1280x800).
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

game="$FONDAREL_BINARY_DIR/fondarel"
[ -x "$game" ] || fail "no game program at $game"
[ -f "$FONDAREL_BINARY_DIR/content/Config.xml" ] || fail "no generated content in the build folder"
mkdir content
cp "$FONDAREL_BINARY_DIR"/content/{Config.xml,Fondarel.pak,Locale.pak} content/
printf '[InternetShortcut]\r\n' > content/play.url  # no page: nothing opens at exit

# The server lets go of keys that a test client held once it disconnects: the client stays
# until the game has read the keyboard.
xdotool keydown shift ctrl sleep 600 keyup shift ctrl &
holder=$!
# The keys are down once the client has reached its sleep.
holding() { grep -q nanosleep "/proc/$holder/wchan" 2>/dev/null; }
wait_until 120 holding || fail "the keys could not be held"
cd content
FONDAREL_LOG=stderr "${game_env[@]}" "$game" 2> ../stderr.txt &
pid=$!
cd ..
trap 'kill -KILL $pid $holder 2>/dev/null || true' EXIT
window=$(wait_for_window 'Fondarel' 180)
# The window mode is settled before the loop runs: a full-screen switch would come first.
wait_for_log 120 stderr.txt "Running game" || fail "the game loop never ran"
kill "$holder" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"

kill -TERM "$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 120 ended || fail "the game did not end"
set +e
wait "$pid"
code=$?
set -e
[ "$code" = 0 ] || fail "exit code $code: $(tail -n 20 stderr.txt)"
no_leaks_reported stderr.txt || fail "the leak checker reported lost blocks"
echo "ok: a ${WIDTH}x${HEIGHT} window on a 1680x1050 desktop"
