#!/usr/bin/env bash
# window-level-bench.sh [SECONDS [LEVEL]]: a level in the real program's window as a player
# without a graphics card has it, beside a bare program, in the same run.
#
# Under an X server of its own with Mesa's software GL (SDL's OpenGL renderer on it), 1050
# high so the 1280x800 layout, and three such windows wide so that the bare program's window
# (top left) never covers the game's (centred) nor takes its pointer and focus, a player who has reached LEVEL (default 44) opens it from
# the map with real clicks and then clicks about the kitchen for SECONDS (default 60). For
# the same SECONDS the bare program (bench/BareWindow.cpp: a window of the same size cleared
# and presented every frame, paced by the kit's loop as the kit paces a window) runs beside it. Both write the time of
# each picture (FONDAREL_FRAME_TIMES); a frame is the time from one picture to the next,
# taken while both run. Prints, for each side, frames a second, the median and longest
# frame, the share of frames over 20 ms, overall and as the median of 10-second slices, and
# processor use; then the game's share against the bare program's (target at most 2).
#
# BUILD_DIR (FONDAREL_BENCH_BUILD, default build/release) holds the built `fondarel`,
# `bench/bare_window` and `tests/window/helpers/window_prepare_profile`, and the generated
# content. Needs Xvfb, xauth and xdotool (scripts/install-deps.sh).
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
level=${2:-44}
build=$(cd "${FONDAREL_BENCH_BUILD:-$source_dir/build/release}" && pwd)
case "$seconds$level" in
  *[!0-9]*) echo "usage: $0 [SECONDS [LEVEL]]" >&2; exit 2 ;;
esac

if [ -z "${FONDAREL_BENCH_INNER:-}" ]; then
  exec env FONDAREL_BENCH_INNER=1 FONDAREL_BENCH_BUILD="$build" \
    bash "$source_dir/tests/window/xvfb.sh" 3840x1050x24 "${BASH_SOURCE[0]}" "$seconds" "$level"
fi

for f in fondarel bench/bare_window tests/window/helpers/window_prepare_profile; do
  [ -x "$build/$f" ] || { echo "$build/$f is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fondarel-window-bench.XXXXXX")
export FONDAREL_SOURCE_DIR=$source_dir FONDAREL_BINARY_DIR=$build FONDAREL_WORK_DIR=$work/run
export HOME=$work/run/home XDG_DATA_HOME=$work/run/home/.local/share XDG_RUNTIME_DIR=$work/run/xdg
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The window tests' steps: prepare_content, start_game, click, close_tips, logged.
source "$source_dir/tests/window/lib.sh"
bare_pid=""
# FONDAREL_BENCH_KEEP=1 keeps the work folder (the program's log, the frame times).
trap 'kill -KILL ${pid:-} $bare_pid 2>/dev/null || true; [ -n "${FONDAREL_BENCH_KEEP:-}" ] || rm -rf "$work"' EXIT
window_test_begin
prepare_content
"$build/tests/window/helpers/window_prepare_profile" "$level" >/dev/null

# The bare program starts first: a window that comes later takes the focus, and the game
# pauses when it loses it. It runs until the measured time is over.
FONDAREL_FRAME_TIMES=$work/bare.times "$build/bench/bare_window" 3600 1280 800 \
  >"$work/bare.out" 2>&1 &
bare_pid=$!
FONDAREL_FRAME_TIMES=$work/game.times start_game
[ "$WIDTH" = 1280 ] || fail "the game's window is $WIDTH wide, not 1280"
wait_until 180 logged "CSceneMenu: Page 0 shown" || fail "the menu's main page did not come"
click $((panel_x + 290)) $((348 + 80 + 25))
wait_until 120 map_opens 1 || fail "Play did not open the levels map"
# The level's button on the map (game/rules/MapRules.cpp), clicked until the level opens.
buttons=(279 429 240 382 200 336 163 289 140 240 137 175 163 128 200 81 253 58 311 44
  369 39 426 45 480 59 519 106 542 156 550 210 541 264 509 311 457 342 420 389
  409 463 428 513 462 560 500 607 553 641 606 648 672 673 727 673 779 667 832 655
  885 637 938 616 990 585 1019 535 1012 484 986 429 933 405 880 387 827 371 774 364
  679 324 639 276 613 227 603 175 608 124 633 61 697 54 747 45 800 39 853 45
  906 54 959 74 1012 104 1048 151 1074 198 1075 249 1049 296 995 318 942 319 889 299)
# The level is on the screen when the counter's wooden rail shows at its place.
rail() {
  import -window "$window" "$work/level.png" 2>/dev/null || return 1
  local -a c=($(pixel "$work/level.png" 400 411))
  [ "${c[0]}" -gt 150 ] && [ "${c[0]}" -gt "${c[1]}" ] && [ "${c[1]}" -gt "${c[2]}" ]
}
level_opened() {
  rail && return 0
  click $((buttons[level * 2] + 15)) $((buttons[level * 2 + 1] + 29))
  wait_until 15 rail
}
wait_until 120 level_opened || {
  screenshot "$work/failed.png" || true
  fail "level $level did not open from the map (see $work)"
}
sleep 3
close_tips "$log" "$window"

# Processor seconds a process has used so far.
cpu_of() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }

# The measured time starts at the game's latest picture.
wait_until 10 test -s "$work/game.times" || fail "the game writes no frame times"
start=$(tail -n 1 "$work/game.times")
game_cpu0=$(cpu_of "$pid")
bare_cpu0=$(cpu_of "$bare_pid")
# Ovens, glazing machines, bottles, glasses, the seats and the shelf, in turn.
spots=(560 610 180 560 640 610 260 550 920 640 1000 640 450 380 650 380 780 380 960 250
  720 610 340 560 1060 300)
i=0
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  click "${spots[i]}" "${spots[i + 1]}"
  i=$(((i + 2) % ${#spots[@]}))
  sleep 0.3
done
game_cpu=$(awk -v a="$game_cpu0" -v b="$(cpu_of "$pid")" 'BEGIN { print b - a }')
bare_cpu=$(awk -v a="$bare_cpu0" -v b="$(cpu_of "$bare_pid")" 'BEGIN { print b - a }')
import -window "$window" "$work/end.png" 2>/dev/null || true
# Both files are written out about once a second.
sleep 2
kill -KILL "$pid" "$bare_pid" 2>/dev/null || true
wait "$pid" "$bare_pid" 2>/dev/null || true
bare_pid=""
pid=""
sed -n 1p "$work/bare.out"
# How the game paces its frames: both sides must be paced alike.
grep -m 1 -o "Renderer .*" "$log" | sed 's/^/game: /' || true
grep -o "Frames paced .*" "$log" | tail -n 1 | sed 's/^/game: /' || true
logged "CSceneGame: level $level ended" && echo "note: the level ended within the measured time"

# The frames of each side within the measured time.
awk -v first="$start" -v last="$(awk -v s="$start" -v n="$seconds" 'BEGIN { printf "%.3f", s + n * 1000 }')" \
  -v game_cpu="$game_cpu" -v bare_cpu="$bare_cpu" '
  function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n == 0 ? 0 : (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2)
  }
  FNR == 1 { side = (FILENAME ~ /bare/) ? "bare" : "game" }
  { t[side, ++n[side]] = $1 }
  END {
    for (s = 0; s < 2; s++) {
      side = s ? "game" : "bare"
      frames = 0; over = 0; longest = 0; prev = 0
      delete iv; delete sliceAll; delete sliceOver
      for (k = 1; k <= n[side]; k++) {
        x = t[side, k]
        if (x < first || x > last) continue
        if (prev) {
          d = x - prev; iv[++frames] = d; if (d > longest) longest = d
          slice = int((x - first) / 10000); sliceAll[slice]++
          if (d > 20) { over++; sliceOver[slice]++ }
        }
        prev = x
      }
      m = 0; delete shares
      for (sl in sliceAll) if (sliceAll[sl] >= 10) shares[++m] = 100 * sliceOver[sl] / sliceAll[sl]
      share[side] = frames ? 100 * over / frames : 0
      sliceShare[side] = median(shares, m)
      cpu = s ? game_cpu : bare_cpu
      printf "%s: %d frames, %.1f a second, median %.1f ms, longest %.1f ms; over 20 ms %.1f%% (median of %d 10 s slices %.1f%%); %.2f cores\n", side == "game" ? "game (level)" : "bare program", frames, frames * 1000 / (last - first), median(iv, frames), longest, share[side], m, sliceShare[side], cpu / ((last - first) / 1000)
    }
    if (sliceShare["bare"] > 0)
      printf "share of frames over 20 ms, game against bare program: %.2f (median slices), %.2f (overall); target at most 2\n", sliceShare["game"] / sliceShare["bare"], (share["bare"] > 0 ? share["game"] / share["bare"] : 0)
    else
      printf "share of frames over 20 ms: bare program none in its median slice, game %.1f%%: %s\n", sliceShare["game"], sliceShare["game"] == 0 ? "within the target" : "no ratio (the bare program has none), above the target"
  }' "$work/bare.times" "$work/game.times"
