# Starts the game on freshly generated content, lets it reach its window, asks it to end
# as the close box does, and checks that it shows its exit logos and ends with 0 after
# opening the web page of play.url through xdg-open (a stand-in on PATH records it).
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

game="$FONDAREL_BINARY_DIR/fondarel"
generator="$FONDAREL_BINARY_DIR/tools/content/fondarel-content"
[ -x "$game" ] || fail "no game program at $game"
[ -x "$generator" ] || fail "no content generator at $generator"
# SDL keeps its session-bus connection to the end, which the leak checker of a sanitizer
# build reports at exit; leaks of the game's own code are the unit tests' to find.
"$generator" content > generator.txt 2>&1 || fail "content: $(tail -n 5 generator.txt)"
printf '[InternetShortcut]\r\nURL=https://example.org/fondarel?a=1&b=$(touch%%20x)\r\n' > content/play.url

mkdir -p bin
printf '#!/bin/sh\nprintf "%%s|" "$@" >> "%s/opened"\n' "$PWD" > bin/xdg-open
chmod +x bin/xdg-open

cd content
PATH="$FONDAREL_WORK_DIR/bin:$PATH" FONDAREL_LOG=stderr "${game_env[@]}" "$game" --windowed 2> ../stderr.txt &
pid=$!
cd ..
window=$(wait_for_window 'Fondarel' 180)
wait_for_log 120 stderr.txt "Running game" || fail "the game loop never ran"
screenshot running.png
kill -TERM "$pid"  # SDL turns it into the same quit request as the close box
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 120 ended || { kill -KILL "$pid"; fail "the game did not end"; }
set +e
wait "$pid"
code=$?
set -e
[ "$code" = 0 ] || fail "exit code $code: $(grep -v FrameFunc stderr.txt | tail -n 20)"
grep -q "Running game" stderr.txt || fail "the game loop never ran"
no_leaks_reported stderr.txt || fail "the leak checker reported lost blocks"
grep -q "Showing end splash" stderr.txt || fail "no exit logos"
! grep -q "Error!" stderr.txt || fail "an error was reported: $(grep Error! stderr.txt)"
[ "$(cat opened 2>/dev/null)" = 'https://example.org/fondarel?a=1&b=$(touch%20x)|' ] ||
  fail "page opened: '$(cat opened 2>/dev/null)'"
[ ! -e x ] && [ ! -e content/x ] || fail "the address reached a shell"
echo "ok: window $window, ended with 0, page opened"
