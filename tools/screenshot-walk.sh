#!/usr/bin/env bash
# screenshot-walk.sh OUTDIR [BUILD_DIR]
#
# Walks the real game through every scene and panel a player meets, in a real window under
# its own X server (Xvfb), and saves a PNG of each into OUTDIR: the start-up logos and the
# loading screen, the menu and its pages, the story, the levels map and its tips, the need-
# shop notice, the shop and an upgrade purchase, a level at each of the three locations,
# pause, the exit and quit confirmations, the result window, the cups gallery and a cup's big
# view, the new-spell puzzle, the dragon lesson's start panel and the lesson itself.
#
# BUILD_DIR (default build/release, where scripts/run.sh builds) holds the built `fondarel`
# and `tools/content/fondarel-content`; the content comes from BUILD_DIR/content when it
# was built there, else it is generated
# into the walk's own work folder (under a minute). Nothing outside OUTDIR and a temporary
# folder is touched: the game's saves go to a private HOME.
#
# The walk has four parts. Part 1 is a new player: the name typed, the menu's pages, the
# map's tips, the need-shop notice, the shop bought from with a coin word, then level 0 with
# the story, the kitchen's tips, pause and the exit confirmation. Parts 2 to 4 start from a
# profile written beforehand in the game's own file format (every level open, a furnished
# kitchen, money, some cups): the cups, the quit confirmation, levels 20 and 40, the shop and
# the dragon lesson; then the first spell's puzzle, its hint, the board solved with real
# drags and the torn page; and level 1 left to run out of time for its result window.
# FONDAREL_WALK_PARTS="1 3" walks only those parts. FONDAREL_WALK_LAYOUT=narrow walks the
# 1024x768 layout (an X screen of 1280x1024, too small for the wide one) instead of the
# 1280x800 one.
# The story's credits come only after the last level is won, which no walk plays.
#
# The program is waited for by its log (FONDAREL_LOG=stderr) where it says what it does, and
# by fixed waits elsewhere, so on a very busy machine a shot can catch a panel while it still
# moves; run it again then. Shots are named by the order of the walk, the place and the
# state, e.g. 10-need-shop.png.
#
# Needs xvfb-run, xdotool and ImageMagick (import), as scripts/install-deps.sh installs them.
# Takes seven to ten minutes, most of it the level that runs out of time.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [BUILD_DIR]" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=$(cd "${2:-$source_dir/build/release}" && pwd)

for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

layout=${FONDAREL_WALK_LAYOUT:-wide}
case $layout in
  wide) screen=1680x1050 picture_width=1280 ;;
  narrow) screen=1280x1024 picture_width=1024 ;;
  *) echo "FONDAREL_WALK_LAYOUT is wide or narrow, not $layout" >&2; exit 2 ;;
esac

# Under an X server of its own: the script runs itself again inside xvfb-run.
if [ -z "${FONDAREL_WALK_INNER:-}" ]; then
  exec env FONDAREL_WALK_INNER=1 xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp -r" \
    bash "${BASH_SOURCE[0]}" "$out" "$build"
fi

# The window tests' steps: click, hold_key, tip_open, close_tips.
source "$source_dir/tests/window/lib.sh"

program=$build/fondarel
[ -x "$program" ] || { echo "the program $program is not built" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/fondarel-walk.XXXXXX")
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/run
export SDL_AUDIODRIVER=dummy FONDAREL_LOG=stderr
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
save="$XDG_DATA_HOME/Korlune Games/Fondarel/Save"

content=$work/content
mkdir -p "$content"
if [ -f "$build/content/Config.xml" ]; then
  for f in Config.xml Fondarel.pak Locale.pak; do ln -s "$build/content/$f" "$content/$f"; done
else
  echo "generating the content..."
  "$build/tools/content/fondarel-content" "$content" >/dev/null
fi
rm -f "$content/play.url"
printf '[InternetShortcut]\r\n' >"$content/play.url"

say() { echo "walk: $*"; }

# --- Driving the window --------------------------------------------------------------------

log=""
window=""
origin_x=0
origin_y=0

# open_game NAME: starts the program; its log goes to $work/NAME.log.
open_game() {
  log=$work/$1.log
  (cd "$content" && exec "$program" --windowed >"$log" 2>&1) &
  game_pid=$!
  local end=$((SECONDS + 60))
  window=""
  while [ -z "$window" ]; do
    [ $SECONDS -lt $end ] || { echo "no game window within 60 s" >&2; exit 1; }
    sleep 0.2
    window=$(xdotool search --onlyvisible --name Fondarel 2>/dev/null | head -n1 || true)
  done
  eval "$(xdotool getwindowgeometry --shell "$window")"
  origin_x=$X
  origin_y=$Y
  [ "$WIDTH" = "$picture_width" ] || { echo "unexpected picture size ${WIDTH} x ${HEIGHT}" >&2; exit 1; }
}

quit_game() {
  kill -TERM "$game_pid" 2>/dev/null || true
  local end=$((SECONDS + 30))
  while kill -0 "$game_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# shot NAME: the game's window into OUTDIR/NAME.png.
shot() {
  import -window "$window" "$out/$1.png" 2>/dev/null || say "could not take $1"
  say "$1"
}

# drag X0 Y0 X1 Y1: presses at the first point, moves in steps, lets go at the second.
drag() {
  local i steps=12
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((origin_x + $1 + ($3 - $1) * i / steps)) $((origin_y + $2 + ($4 - $2) * i / steps))
    sleep 0.03
  done
  sleep 0.15
  xdotool mouseup 1
  sleep 0.1
}
rest_pointer() { xdotool mousemove $((origin_x + picture_width - 10)) $((origin_y + 300)); }
typed() { xdotool type --window "$window" --delay 80 "$1"; }

count() { grep -c -E "$1" "$log" || true; }
# wait_log SECONDS PATTERN [N]: until the log has N (default 1) lines matching PATTERN.
wait_log() {
  local end=$((SECONDS + $1)) want=${3:-1}
  while [ "$(count "$2")" -lt "$want" ]; do
    if [ $SECONDS -ge $end ]; then
      say "gave up waiting for '$2'"
      return 1
    fi
    sleep 0.2
  done
}
# await SECONDS PATTERN [N]: the same, going on after a warning when it never comes.
await() { wait_log "$@" || true; }
# tip_shot NAME: when a tip is open, a shot of it.
tip_shot() {
  sleep 0.5
  if tip_open "$log"; then
    sleep 1
    shot "$1"
  fi
}

# --- A saved profile -------------------------------------------------------------------------

# poke FILE OFFSET BYTE...: writes the bytes (decimal) into FILE from OFFSET on.
poke() {
  local file=$1 offset=$2 hex=""
  shift 2
  for byte in "$@"; do hex+=$(printf '\\x%02x' "$byte"); done
  printf "$hex" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

# write_profile [SPELL]: profile 0 ("Zoe") of a player well on the way, in the game's file
# format (game/save/ProfileFile.h, SettingsFile.h): every tip seen, level 0 passed (so the
# shop opens) and the others open, a furnished kitchen, 20000 coins, the dragon knowing the
# cherry, seven cups won. SPELL 0 leaves the first location's spell to be learned.
write_profile() {
  local profile="$save/Profile0.datc" settings="$save/Fondarel.datc" i
  mkdir -p "$save"
  head -c 664 /dev/zero >"$profile"
  poke "$profile" 0 81 82 66 1 0 99 1 0         # "QRB" 1 0 "c" 1 0
  poke "$profile" 8 1 0 90 100 0 1              # own cursor, windowed, volumes, difficulty
  poke "$profile" 40 90 0 111 0 101 0           # "Zoe", UTF-16
  for ((i = 104; i < 216; i++)); do poke "$profile" $i 1; done
  poke "$profile" 232 1                         # level 0 passed, 1..59 open (0)
  poke "$profile" 296 1 0 2 2 2 2 2 2 2 2 1 1 1 1 1 0 0 1 1 1 1 1 1 0 "${1:-1}" 1 1 1
  poke "$profile" 328 1                         # the dragon's cherry
  poke "$profile" 360 32 78 0 0                 # 20000, little-endian
  for i in 0 1 2 3 4 6 9; do poke "$profile" $((392 + i)) 1; done
  head -c 32 /dev/zero >"$settings"
  poke "$settings" 0 1 0 90 100 0
}

# --- Scene positions --------------------------------------------------------------------------

# Positions are given in the 1280 x 800 layout; in the 1024 x 768 one each place moves as its
# scene places it there. m: the menu's pages, the big panels and the cups gallery (128 to
# the left); s: the small panels and the shop (also 16 higher); p: the map and the puzzle
# board (32 higher); b: the bottom bar (spread over the narrower width, 32 higher).
narrow=0
[ "$layout" = narrow ] && narrow=1
m() { echo $(($1 - 128 * narrow)) "$2"; }
s() { echo $(($1 - 128 * narrow)) $(($2 - 16 * narrow)); }
p() { echo $(($1 - 128 * narrow)) $(($2 - 32 * narrow)); }
b() { echo $(($1 * (5 - narrow) / 5)) $(($2 - 32 * narrow)); }

menu_play=($(m 640 455))
menu_change=($(m 640 505))
menu_quit=($(m 640 555))
menu_back=($(b 212 768))
menu_options=($(b 640 768))
menu_cups=($(b 1066 768))
cups_close=($(m 1068 605))
map_shop=($(b 480 771))
map_quit=($(b 1118 771))
lesson_start=($(m 640 568))
spell_hint=($(b 345 768))

# Level buttons: the top-left of their pictures (game/rules/MapRules.cpp), plus the middle.
level_at() {
  local -a pos=(279 429 240 382 200 336 163 289 140 240 137 175 163 128 200 81 253 58 311 44
    369 39 426 45 480 59 519 106 542 156 550 210 541 264 509 311 457 342 420 389
    409 463 428 513 462 560 500 607 553 641 606 648 672 673 727 673 779 667 832 655
    885 637 938 616 990 585 1019 535 1012 484 986 429 933 405 880 387 827 371 774 364
    679 324 639 276 613 227 603 175 608 124 633 61 697 54 747 45 800 39 853 45
    906 54 959 74 1012 104 1048 151 1074 198 1075 249 1049 296 995 318 942 319 889 299)
  p $((pos[$1 * 2] + 15)) $((pos[$1 * 2 + 1] + 29))
}
click_level() { click $(level_at "$1"); }

# Parts to walk (all by default): FONDAREL_WALK_PARTS="1 2 3 4".
part() { [[ " ${FONDAREL_WALK_PARTS:-1 2 3 4} " == *" $1 "* ]]; }

# ============================================================================================
if part 1; then
say "part 1: a new player"
open_game new
# The start-up logos and the loading screen, until the menu opens.
for ((i = 0; i < 40; i++)); do
  grep -q "CSceneMenu: Opening" "$log" && break
  shot "$(printf '01-start-%02d' "$i")"
  sleep 0.4
done
await 120 "CSceneMenu: Page 2 shown"
sleep 1
shot 02-menu-name-entry
xdotool mousemove $((origin_x + 20)) $((origin_y + 20))
xdotool type --window "$window" --delay 120 "Zoe"
sleep 0.3
shot 03-menu-name-typed
hold_key Return
await 60 "CSceneMenu: Page 0 shown"
sleep 1
shot 04-menu-main
click "${menu_options[@]}"
await 30 "CSceneMenu: Page 1 shown"
sleep 1
shot 05-menu-options
click "${menu_back[@]}"
await 30 "CSceneMenu: Page 0 shown" 2
sleep 1
click "${menu_change[@]}"
await 30 "CSceneMenu: Page 3 shown"
sleep 1
shot 06-menu-profiles
click "${menu_back[@]}"
await 30 "CSceneMenu: Page 0 shown" 3
sleep 1
click "${menu_cups[@]}"
sleep 3
shot 07-menu-cups-none-won
click "${cups_close[@]}"
await 30 "CSceneMenu: Page 0 shown" 4
sleep 1

# The map with a new player's tips, the need-shop notice and the shop.
click "${menu_play[@]}"
await 30 "CSceneLevelsMap: Open"
sleep 1.5
tip_shot 08-map-tip
close_tips "$log" "$window"
rest_pointer
sleep 0.5
shot 09-map-new-player
typed letmeinplease
await 20 "CSceneLevelsMap: Open" 2
sleep 1.5
close_tips "$log" "$window"
click_level 1
sleep 1.5
shot 10-need-shop
click $(s 780 500)
await 30 "CSceneShop: Open"
sleep 1.5
tip_shot 11-shop-tip
close_tips "$log" "$window"
typed pennyforyou
await 20 "CSceneShop: Open with 100 on the panel"
sleep 1.5
close_tips "$log" "$window"
rest_pointer
shot 12-shop
click $(s 268 128)
sleep 2
shot 13-upgrade-purchase
click $(m 640 568)
await 20 "water at level 1"
sleep 1.5
close_tips "$log" "$window"
quit_game

# Level 0 from the map: the story, the kitchen's tips, pause and the exit confirmation.
open_game level0
await 120 "CSceneMenu: Page 0 shown"
sleep 1
click "${menu_play[@]}"
await 30 "CSceneLevelsMap: Open"
sleep 1.5
close_tips "$log" "$window"
click_level 0
if wait_log 30 "CSceneStory: Open part 0"; then
  sleep 2
  shot 14-story-part0
  wait_log 60 "CSceneStory: part 0 step 1" && sleep 1.5 && shot 15-story-part0-step1
  hold_key Escape
fi
sleep 4
tip_shot 16-level0-tip
close_tips "$log" "$window"
rest_pointer
sleep 0.5
shot 17-level0
hold_key Escape
sleep 1.5
shot 18-pause
click $(s 640 440)
sleep 1.5
shot 19-exit-confirmation
quit_game
fi

# to_map: from the start of the program to the levels map.
to_map() {
  await 120 "CSceneMenu: Page 0 shown"
  sleep 1
  click "${menu_play[@]}"
  await 30 "CSceneLevelsMap: Open"
  sleep 2
  close_tips "$log" "$window"
  rest_pointer
}

# ============================================================================================
if part 2; then
say "part 2: a player well on the way"
write_profile

open_game cups
await 120 "CSceneMenu: Page 0 shown"
sleep 1
click "${menu_cups[@]}"
sleep 3
rest_pointer
shot 20-menu-cups-gallery
click $(m 300 200)
sleep 2
shot 21-menu-cup-big
quit_game

open_game map
to_map
shot 22-map
click "${map_quit[@]}"
sleep 1.5
shot 23-quit-confirmation
quit_game

for level in 20 40; do
  open_game "level$level"
  to_map
  click_level "$level"
  sleep 6
  close_tips "$log" "$window"
  rest_pointer
  shot "24-level$level"
  sleep 8
  shot "25-level$level-later"
  quit_game
done

open_game lesson
to_map
click "${map_shop[@]}"
await 30 "CSceneShop: Open"
sleep 2
close_tips "$log" "$window"
rest_pointer
shot 26-shop-furnished
click $(s 1013 565)
sleep 2.5
shot 27-lesson-start
sleep 2
shot 27b-lesson-start
click "${lesson_start[@]}"
sleep 4
shot 28-lesson
sleep 5
shot 28b-lesson
sleep 5
shot 28c-lesson
quit_game
fi

# ============================================================================================
if part 3; then
say "part 3: the first spell to learn"
write_profile 0
open_game spell
to_map
click_level 5
sleep 4
shot 30-new-spell
click "${spell_hint[@]}"
sleep 2
shot 31-new-spell-hint
sleep 3
shot 31b-new-spell-hint
# A click closes the hint. The first board in two moves: the bottom block right, the long
# block down; then the key slides into the lock, the book opens and its torn page waits to
# be put together.
click 200 300
sleep 1
drag $(p 738 537) $(p 858 537)
sleep 1
drag $(p 768 418) $(p 768 478)
sleep 1
shot 33-new-spell-solved
drag $(p 590 370) $(p 900 380)
sleep 0.8
shot 34-new-spell-key-in-lock
sleep 1.2
shot 35-new-spell-book
sleep 5
shot 36-new-spell-papers
quit_game
fi

# ============================================================================================
if part 4; then
say "part 4: a level that runs out of time"
write_profile
open_game result
to_map
click_level 1
sleep 6
close_tips "$log" "$window"
rest_pointer
# Level 1 lasts 4500 frames (75 s); it ends when the last customers have gone, and the
# result window unrolls.
await 240 "CSceneGame: level 1 ended"
for i in 1 2 3; do
  sleep 1.5
  shot "32-result-$i"
done
quit_game
fi
say "done: $(ls "$out" | wc -l) pictures in $out"
