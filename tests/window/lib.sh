# Shared steps of the window tests; sourced by each test script (bash, set -euo pipefail).
# The runner sets DISPLAY (Xvfb), FONDAREL_BINARY_DIR, FONDAREL_SOURCE_DIR, FONDAREL_WORK_DIR,
# HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR.

# Starts from an empty work folder with a private runtime folder.
window_test_begin() {
  rm -rf "$FONDAREL_WORK_DIR"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  cd "$FONDAREL_WORK_DIR"
}

# The command prefix for the programs under test: in a sanitizer build the runner names
# libraries to keep loaded (the software GL driver, which is otherwise unloaded while its
# blocks are still in use, so that the leak checker reports them as lost).
game_env=(env)
if [ -n "${FONDAREL_GAME_PRELOAD:-}" ]; then
  game_env+=("LD_PRELOAD=$FONDAREL_GAME_PRELOAD")
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for_window NAME [SECONDS]: prints the id of the first visible window whose name
# matches NAME, waiting up to SECONDS (default 180).
wait_for_window() {
  local name=$1 limit=${2:-180} id=""
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  # What the server holds instead, and what xdotool says, for the one reading the failure.
  echo "DISPLAY=$DISPLAY; the server's windows:" >&2
  xwininfo -root -tree 2>&1 | head -n 30 >&2 || true
  xdotool search --onlyvisible --name "$name" >&2 || true
  fail "no window named '$name' within ${limit}s"
}

# wait_until SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds.
wait_until() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

# The tutorial tips (panel 7) by the program's log (FONDAREL_LOG=stderr): each says when it
# opens, when it takes its close (a click, or a key), and when it has closed.
tip_lines='CSubSceneTutorial: (Open step|Step [0-9]+ of mode [0-9]+ takes its close|Closed)'

# read_tips LOG: one reading of the log's tip lines, which the two below share: `tip_now`,
# the state of the tip (none: no tip open; opening: one that does not take its close yet;
# closable; clicked: one that only a click on what it shows closes: in a level, the steps
# that point at the oven, the glazing machines and such), and `tips_done`, how many tips
# have closed. Reading the log twice could see a tip open in between.
read_tips() {
  local lines last
  lines=$(grep -E "$tip_lines" "$1" || true)
  last=${lines##*$'\n'}
  tips_done=$(grep -c 'CSubSceneTutorial: Closed' <<<"$lines" || true)
  case "$last" in
    *"Open step"*) tip_now=opening ;;
    *"takes its close"*)
      if [[ "$last" =~ Step\ (3|4|5|6|9|10|13|14|15|29)\ of\ mode\ 0\  ]]; then
        tip_now=clicked
      else
        tip_now=closable
      fi
      ;;
    *) tip_now=none ;;
  esac
}

# tip_state LOG: prints the state of the tip (as `tip_now` above).
tip_state() {
  read_tips "$1"
  echo "$tip_now"
}

tip_open() { [ "$(tip_state "$1")" != none ]; }
tip_not_opening() { [ "$(tip_state "$1")" != opening ]; }
# tip_settled LOG: reads the tips (read_tips) and is true unless one is opening.
tip_settled() {
  read_tips "$1"
  [ "$tip_now" != opening ]
}

# tips_closed LOG COUNT: more than COUNT tips have closed.
tips_closed() { [ "$(grep -c 'CSubSceneTutorial: Closed' "$1")" -gt "$2" ]; }

# close_tips LOG WINDOW: closes with a key, as a player reading them would, the tip that is
# open and each that follows while it is there; one that waits for a click on what it shows
# stays for that click. A tip that comes later is closed by the next call. The key goes only
# to a tip that takes its close, by the same reading of the log that counts the tips closed
# so far: one opening just after a tip has closed takes no key for the first 60 frames.
close_tips() {
  local log=$1 window=$2 closed
  while true; do
    wait_until 120 tip_settled "$log" || fail "a tip never took its close (see program.log)"
    case "$tip_now" in
      none | clicked) return 0 ;;
    esac
    closed=$tips_done
    xdotool key --window "$window" space
    wait_until 120 tips_closed "$log" "$closed" || fail "a key did not close the tip (see program.log)"
  done
}

# waiting SCENE COUNT: the scene (CSceneLevelsMap or CSceneShop) has said COUNT times that it
# waits for the player: faded in, with no tip or panel over it.
waiting() {
  [ "$(grep -c "$1: Waiting for the player" "$log")" -ge "$2" ]
}

# settled SCENE: the scene (CSceneLevelsMap or CSceneShop) waits for the player now: what it
# or a tip said last is that it waits. A tip that is open on the way is closed.
settled() {
  case "$(grep -E "$1: (Open|Waiting for the player)|$tip_lines" "$log" | tail -n1)" in
    *"Waiting for the player") return 0 ;;
  esac
  if tip_open "$log"; then close_tips "$log" "$window"; fi
  return 1
}

# settle SCENE: closes the tips over the scene until it waits for the player.
settle() {
  wait_until 180 settled "$1" || fail "$1 never came to wait for the player (see program.log)"
}

# screenshot FILE: the whole X screen as a PNG.
screenshot() {
  import -window root "$1"
}

# fresh_shot FILE (.png): a picture of the game's window (`window`) drawn after the call. The window
# keeps its last picture while the game holds frames whose pictures are still being decoded
# or skips pictures to catch up, which on a busy machine lasts a while: so a first picture
# is taken, then more until one differs from it, which the game drew after the first was
# taken. Only for a picture that moves (a tip's swinging arrow, a level's running clock).
fresh_shot() {
  local first=${1%.png}-first.png
  import -window "$window" "$first" 2>/dev/null || return 1
  wait_until 120 shot_differs "$1" "$first"
}
shot_differs() {
  import -window "$window" "$1" 2>/dev/null || return 1
  local diff
  diff=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${diff%% *}" != 0 ]
}

# pixel FILE X Y: prints the colour at X,Y as "R G B" (0..255).
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# near "R G B" "R G B" [TOLERANCE]: true when every channel differs by at most TOLERANCE.
near() {
  local -a a=($1) b=($2)
  local t=${3:-24} i d
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ ${d#-} -le "$t" ] || return 1
  done
}

# wait_for_log SECONDS FILE PATTERN: waits until a line of FILE matches the extended
# regular expression PATTERN.
wait_for_log() {
  wait_until "$1" grep -qE "$3" "$2"
}

# pixel_near FILE X Y "R G B" [TOLERANCE]: a fresh screenshot into FILE has that colour at X,Y.
pixel_near() {
  screenshot "$1" && near "$(pixel "$1" "$2" "$3")" "$4" "${5:-24}"
}

# wait_for_pixel SECONDS FILE X Y "R G B" [TOLERANCE]: takes screenshots into FILE until
# one has that colour at X,Y.
wait_for_pixel() {
  local limit=$1
  shift
  wait_until "$limit" pixel_near "$@"
}

# wait_for_geometry SECONDS WINDOW WIDTHxHEIGHT: waits until the window has that size.
wait_for_geometry() {
  wait_until "$1" bash -c "xdotool getwindowgeometry '$2' | grep -q 'Geometry: $3\$'"
}

# byte_of FILE OFFSET: the byte's value in decimal (empty when the file is not there).
byte_of() {
  od -An -tu1 -j "$2" -N1 "$1" 2>/dev/null | tr -d ' '
}

# no_leaks_reported FILE: a sanitizer build's leak checker found nothing left unsuppressed
# in the program's standard error (a build without it never reports any).
no_leaks_reported() {
  if grep -q "leak of" "$1"; then
    grep -A4 "leak of" "$1" | head -n 40 >&2
    return 1
  fi
}

# The steps below walk the real program as a new player would. They share these names:
# program, content, log, pid, window, origin_x, origin_y, WIDTH, HEIGHT, panel_x, menu_dx
# and menu_dy.

# prepare_content: sets `program` (failing when it is not built) and `content`, a folder of
# the work folder holding the build's content (or content made afresh), with a web page
# shortcut that names no page: nothing may open a browser here at exit.
prepare_content() {
  program=$FONDAREL_BINARY_DIR/fondarel
  [ -x "$program" ] || fail "the program $program is not built"
  content=$FONDAREL_WORK_DIR/content
  mkdir -p "$content"
  if [ -f "$FONDAREL_BINARY_DIR/content/Config.xml" ]; then
    local f
    for f in Config.xml Fondarel.pak Locale.pak; do
      ln -s "$FONDAREL_BINARY_DIR/content/$f" "$content/$f"
    done
  else
    "$FONDAREL_BINARY_DIR/tools/content/fondarel-content" "$content" >/dev/null
  fi
  rm -f "$content/play.url"
  printf '[InternetShortcut]\r\n' >"$content/play.url"
}

# start_game [ARGS...]: runs the program windowed (with ARGS) in the content folder, its log
# (FONDAREL_LOG=stderr) in `log`, its process id in `pid`, killed should the script end
# early. Waits for its window (`window_wait` seconds, 60 unless set) and sets `window`, `origin_x`, `origin_y`, WIDTH and HEIGHT,
# and for the menu and the map, drawn for 1280 x 800: `panel_x`, the small panel's left
# edge, and `menu_dx`, `menu_dy`, how far the narrow mode shows them left and up.
start_game() {
  cd "$content"
  log=$FONDAREL_WORK_DIR/program.log
  "${game_env[@]}" FONDAREL_LOG=stderr "$program" --windowed "$@" >"$log" 2>&1 &
  pid=$!
  trap 'kill -KILL $pid 2>/dev/null || true' EXIT
  window=$(wait_for_window Fondarel "${window_wait:-180}")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  origin_x=$X
  origin_y=$Y
  case "$WIDTH" in
    1280) panel_x=350 menu_dx=0 menu_dy=0 ;;
    1024) panel_x=222 menu_dx=-128 menu_dy=-32 ;;
    *) fail "unexpected picture size ${WIDTH} x ${HEIGHT}" ;;
  esac
}

# Input is read once a frame: keys and buttons are held for a few frames.
# hold_key KEY: presses and releases the key in the game's window.
hold_key() {
  xdotool keydown --window "$window" "$1"
  sleep 0.15
  xdotool keyup --window "$window" "$1"
}

# click X Y: a left click at X,Y in the game picture's pixels.
click() {
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.1
}

# shown PAGE COUNT: the menu's page PAGE has landed COUNT times, by the log.
shown() {
  [ "$(grep -c "CSceneMenu: Page $1 shown" "$log")" -ge "$2" ]
}

# logged PATTERN: a line of the log matches the extended regular expression.
logged() {
  grep -qE "$1" "$log"
}

# map_opens COUNT: the levels map has opened COUNT times.
map_opens() {
  [ "$(grep -c "CSceneLevelsMap: Open" "$log")" -ge "$1" ]
}

# game_gone: the program has ended.
game_gone() {
  ! kill -0 "$pid" 2>/dev/null
}

# open_map_as_new_player: on a first run's name entry types a name (characters more slowly
# than frames come) and Enter, then Play on the main page, until the levels map opens.
open_map_as_new_player() {
  wait_until 120 shown 2 1 || fail "the menu did not land on the name entry"
  xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
  xdotool type --window "$window" --delay 120 "Zoe"
  hold_key Return
  wait_until 120 shown 0 1 || fail "the main page did not come after the name"
  click $((panel_x + 290)) $((348 + 80 + 25))
  wait_until 120 map_opens 1 || fail "Play did not open the levels map"
}

# story_view_shown FILE: a fresh picture of the window (into FILE) shows the night sky of the
# first story's first view (dark blue), not the black of its title card: the view has faded
# in, and Escape skips the story.
story_view_shown() {
  import -window "$window" "$1" 2>/dev/null || return 1
  local wx=649 wy=305 r b
  [ "$WIDTH" = 1280 ] || wx=521 wy=289
  read -r r _ b <<<"$(pixel "$1" "$wx" "$wy")"
  [ "$b" -gt "$r" ] && [ "$b" -gt 30 ]
}

# close_game [SECONDS]: the window's close request (a signal) must end the program within
# SECONDS (default 120), without an error.
close_game() {
  kill -TERM "$pid"
  wait_until "${1:-120}" game_gone || fail "the program did not end after the close request"
  trap - EXIT
  wait "$pid" || fail "the program ended with an error"
}
