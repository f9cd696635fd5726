# error_box.sh CASE CODE: starts the game in a folder broken in the way CASE says, waits for
# the "Error!" box, dismisses it with Enter and checks that the game then ends with CODE.
set -euo pipefail
source "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"
window_test_begin

broken=$1
expected=$2
game="$FONDAREL_BINARY_DIR/fondarel"
[ -x "$game" ] || fail "no game program at $game"

if [ "$broken" != no-play-url ]; then
  printf '[InternetShortcut]\nURL=https://example.org/fondarel\n' > play.url
fi
if [ "$broken" = broken-config ]; then
  printf '<Game><Locale' > Config.xml
else
  cat > Config.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Game>
  <Resource file="Missing.pak"/>
  <Locale lang="en" name="English"><Header>Fondarel</Header></Locale>
</Game>
XML
fi
# A page opened at exit would show here; none may be opened on these paths.
mkdir -p bin
printf '#!/bin/sh\necho "$@" >> "%s/opened"\n' "$PWD" > bin/xdg-open
chmod +x bin/xdg-open

PATH="$PWD/bin:$PATH" "${game_env[@]}" "$game" --windowed 2> stderr.txt &
pid=$!
ended() { ! kill -0 "$pid" 2>/dev/null; }
# The box is a window of its own named "Error!"; it stays until dismissed.
box_window() { xwininfo -root -tree | awk '/"Error!"/ {print $1; exit}'; }
box=""
found_box() { box=$(box_window); [ -n "$box" ] || ended; }
wait_until 120 found_box || { kill "$pid"; fail "neither a box nor the end of the game within 120 s"; }
if [ -n "$box" ]; then
  screenshot box.png
  xdotool key --window "$box" Return
  wait_until 120 ended || { kill "$pid"; fail "the game did not end after the box was dismissed"; }
elif xlsfonts -fn fixed >/dev/null 2>&1; then
  fail "the game ended without showing its error box"
else
  # SDL draws its box with the X server's core fonts; without them only standard error
  # can carry the message.
  echo "note: this X server has no core fonts (xfonts-base), so no box could be shown"
fi
set +e
wait "$pid"
code=$?
set -e
[ "$code" = "$expected" ] || fail "exit code $code, expected $expected ($(cat stderr.txt))"
grep -q "Some files are corrupt. The game may not run. Please reinstall the game" stderr.txt ||
  fail "the error text is not on standard error"
[ ! -e opened ] || fail "a page was opened: $(cat opened)"
[ ! -e "$XDG_DATA_HOME/Korlune Games/Fondarel/Save/Fondarel.datc" ] || fail "settings were written"
echo "ok: $broken ended with $code after the box"
