# The start-up as a player sees it, in one display mode: the start logos (the built-in one,
# then one read from a file; a logo file that is not there is left out), the product logo,
# the loading screen with its pictures in their places and the bar, the menu (a name typed
# into its name entry makes a profile), then the close box: the exit logo shows, the
# program ends and the settings file is written again.
#
# Arguments: MODE (narrow or wide) FONDAREL CONTENT_GENERATOR PICK_PICTURE CLOSE_WINDOW
#            LEAK_SUPPRESSIONS
set -euo pipefail
. "$FONDAREL_SOURCE_DIR/tests/window/lib.sh"

mode=$1 game=$2 generator=$3 pick=$4 close_window=$5 suppressions=$6
window_test_begin
# The sanitizer build's leak report goes to the log without changing the exit code: the
# desktop bus library keeps a few blocks for the life of the process that the fast
# unwinder cannot name, so the log is read at the end for leaks that pass through the
# game's own code.
export LSAN_OPTIONS="suppressions=$suppressions:exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

if [ "$mode" = wide ]; then
    W=1280 H=800 dx=0 dy=0
else
    W=1024 H=768 dx=-128 dy=-16
fi

# --- Content, with two more start logos (a file, and a file that is not there) and an exit
# logo from a file ahead of the built-in one.
# The build's own content when it has it (made by the same generator; its packs are only
# read), else content generated here: generating takes long on a busy machine.
if [ -f "$FONDAREL_BINARY_DIR/content/Config.xml" ]; then
    mkdir content
    cp "$FONDAREL_BINARY_DIR/content/Config.xml" "$FONDAREL_BINARY_DIR/content/play.url" content/
    for f in Fondarel.pak Locale.pak; do ln -s "$FONDAREL_BINARY_DIR/content/$f" content/$f; done
else
    "$generator" content >generator.log 2>&1 || { cat generator.log; fail "content generator failed"; }
fi
cd content
convert -size 300x150 xc:'rgb(40,90,220)' start-logo.png
convert -size 360x180 xc:'rgb(220,120,30)' exit-logo.png
sed -i \
    -e 's|\(<Logo resource="internal" id="Korlune" when="start"/>\)|\1<Logo resource="external" id="start-logo.png" when="start"/><Logo resource="external" id="absent.png" when="start"/>|' \
    -e 's|\(<Logo resource="internal" id="Korlune" when="end"/>\)|<Logo resource="external" id="exit-logo.png" when="end"/>\1|' \
    Config.xml
grep -q 'id="exit-logo.png"' Config.xml || fail "no splash list to add the logos to in Config.xml"

for p in /Logos/Korlune /Logos/Fondarel /Loading/Dragon /Loading/Fondarel /Loading/Blue; do
    "$pick" Fondarel.pak 0 "$p" "../$(echo "${p#/}" | tr / -).png" || fail "no $p in the main pack"
done

save="$XDG_DATA_HOME/Korlune Games/Fondarel/Save"

# --- Helpers over one screenshot of the game's window.

# pixels FILE X Y [X Y ...]: one "R G B" line per point.
pixels() {
    local file=$1 format=""
    shift
    while [ $# -gt 1 ]; do
        format+="%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]\n"
        shift 2
    done
    convert "$file" -format "$format" info:
}

# faded "R G B" "R G B": true when the first is the second faded over black (the same
# share k >= 0.15 of each channel, within 12 levels; a dark second one stays dark).
faded() {
    awk -v s="$1" -v p="$2" 'BEGIN {
        split(s, a, " "); split(p, b, " ");
        m = 1; for (i = 2; i <= 3; i++) if (b[i] > b[m]) m = i;
        if (b[m] < 40) { for (i = 1; i <= 3; i++) if (a[i] > b[i] + 12) exit 1; exit 0 }
        k = a[m] / b[m]; if (k < 0.15 || k > 1.05) exit 1;
        for (i = 1; i <= 3; i++) { d = a[i] - k * b[i]; if (d < -12 || d > 12) exit 1 }
        exit 0 }'
}

# grab FILE: the game's window as a PNG, at window coordinates.
grab() {
    import -window "$window" "$1" 2>/dev/null
}

is_black() { near "$1" "0 0 0" 6; }

# --- Start.
FONDAREL_LOG=stderr "${game_env[@]}" "$game" --windowed >../game.log 2>&1 &
game_pid=$!
cd ..
trap 'kill -KILL $game_pid 2>/dev/null || true' EXIT

window=$(wait_for_window Fondarel 120)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = "$W" ] && [ "$HEIGHT" = "$H" ] || fail "window is ${WIDTH}x${HEIGHT}, not ${W}x${H}"

cx=$((W / 2)) cy=$((H / 2))
# A logo shown centred on black: its middle (below the built-in logo's name) is the logo's
# colour faded, and 260 pixels to either side is black.
korlune_inside=$(pixels Logos-Korlune.png 200 160)
logo_on_black() {  # FILE "R G B"
    local -a got
    mapfile -t got < <(pixels "$1" $cx $((cy + 60)) $((cx - 260)) $cy $((cx + 260)) $cy)
    faded "${got[0]}" "$2" && is_black "${got[1]}" && is_black "${got[2]}"
}

# The product logo covers the window from (dx, dy): points around its name and at the
# window's corners match the picture's at the shifted places, faded alike.
product_points=($((cx - 40)) $((cy - 8)) $cx $cy $((cx + 37)) $((cy + 3)) 3 3 $((W - 4)) $((H - 4)))
product_expected=()
for ((i = 0; i < ${#product_points[@]}; i += 2)); do
    product_expected+=("$((product_points[i] - dx)) $((product_points[i + 1] - dy))")
done
mapfile -t product_colours < <(pixels Logos-Fondarel.png ${product_expected[*]})
# The product logo, from the last `sample`: each point is its picture's faded (as `faded`),
# and all by one share: the brightest points set it.
product_logo() {
    awk -v s="${sampled[*]:0:${#product_colours[@]}}" -v p="${product_colours[*]}" 'BEGIN {
        n = split(s, a, " "); split(p, b, " "); lo = 9; hi = 0;
        for (j = 0; j < n; j += 3) {
            m = j + 1; for (i = j + 2; i <= j + 3; i++) if (b[i] > b[m]) m = i;
            if (b[m] < 40) { for (i = j + 1; i <= j + 3; i++) if (a[i] > b[i] + 12) exit 1; continue }
            k = a[m] / b[m]; if (k < 0.15 || k > 1.05) exit 1;
            for (i = j + 1; i <= j + 3; i++) { d = a[i] - k * b[i]; if (d < -12 || d > 12) exit 1 }
        }
        for (i = 1; i <= n; i++) if (b[i] >= 60) { k = a[i] / b[i]; if (k < lo) lo = k; if (k > hi) hi = k }
        exit (hi - lo > 0.08) }'
}

# The loading screen: two points each of the dragon (its flank and its belly), the product
# logo (its board on either side below the cup) and the bar back (its right and top edges)
# where the pictures are placed for the mode once the bar has risen. Each point's colour is
# read from its picture at the same place.
dragon_points=(115 225 150 236) logo_points=(230 160 370 160) bar_points=(867 50 600 29)
outlines=()
mapfile -t -O 0 outlines < <(pixels Loading-Dragon.png ${dragon_points[*]})
mapfile -t -O 2 outlines < <(pixels Loading-Fondarel.png ${logo_points[*]})
mapfile -t -O 4 outlines < <(pixels Loading-Blue.png ${bar_points[*]})
dragon_x=$((97 + dx)) dragon_y=$((30 + dy))
logo_x=$(((W - 600) / 2 - 30)) logo_y=-20
bar_x=$((205 + dx)) bar_y=$((H - 100))
loading_points=()
for ((i = 0; i < 4; i += 2)); do
    loading_points+=($((dragon_x + dragon_points[i])) $((dragon_y + dragon_points[i + 1])))
done
for ((i = 0; i < 4; i += 2)); do
    loading_points+=($((logo_x + logo_points[i])) $((logo_y + logo_points[i + 1])))
done
for ((i = 0; i < 4; i += 2)); do
    loading_points+=($((bar_x + bar_points[i])) $((bar_y + bar_points[i + 1])))
done
# The dragon stands still from the first frame; the logo and the bar arrive over 50 frames.
# sample FILE: reads the points of the product logo and of the loading screen in one go
# (into `sampled`): the game is held still meanwhile, and each second held costs frames.
sample() {
    mapfile -t sampled < <(pixels "$1" ${product_points[*]} ${loading_points[*]})
}
loading_screen() {  # [count]: from the last sample, the first `count` outlines (default all)
    local n=${1:-${#outlines[@]}} i first=$((${#product_points[@]} / 2))
    for ((i = 0; i < n; i++)); do near "${sampled[first + i]}" "${outlines[i]}" 30 || return 1; done
}

# --- The splash, then the loading screen, in that order.
stage=korlune shots=0
# The deadline is for a machine so busy that it draws a few frames a second; an idle one
# is through in a few seconds.
end=$((SECONDS + 240))
# The start logos are each on the screen for some five seconds, but the product logo only
# while it fades in (under a second), and the loading screen holds its bar in place for
# well under a second; on a busy machine a screenshot and its reading take longer. So from
# the last start logo on, the game is held still while each picture is taken and read,
# and runs only for a short while between pictures. (Its clock catches up a little after
# each hold, but only a few frames for each second held.)
held=""
hold() { kill -STOP "$game_pid"; held=yes; }
release() { if [ -n "$held" ]; then kill -CONT "$game_pid"; held=""; sleep 0.15; fi; }
while [ $SECONDS -lt $end ] && [ $stage != done ]; do
    release
    case $stage in product | loading) hold ;; esac
    grab shot.png
    shots=$((shots + 1))
    case $stage in
    korlune)
        if logo_on_black shot.png "$korlune_inside"; then cp shot.png splash-korlune.png; stage=file; fi ;;
    file)
        if logo_on_black shot.png "40 90 220"; then cp shot.png splash-file.png; stage=product; fi ;;
    product)
        sample shot.png
        if product_logo; then cp shot.png splash-product.png; stage=loading
        elif loading_screen 2; then fail "the loading screen came without the product logo"; fi ;;
    loading)
        sample shot.png
        if loading_screen; then cp shot.png loading.png; stage=done
        elif ! loading_screen 2; then
            cp shot.png not-loading.png
            [ -e seen-loading ] && fail "the loading screen ended before its bar was seen in place"
        else touch seen-loading; fi ;;
    esac
done
release
[ $stage = done ] || fail "stuck before the '$stage' picture after $shots screenshots"

# --- The menu: its name entry takes a name, which makes the first profile. The game reads
# one typed character a frame, so each key is held across frames. Until the entry is up
# keys go nowhere; a round that came too early is wiped by the next one's Backspaces.
press() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.08
}
name_is_tester() {  # the name field (from byte 40, UTF-16) holds "Tester" and its end
    [ "$(dd if="$save/Profile0.datc" bs=1 skip=40 count=14 2>/dev/null | od -An -tx1 | tr -d ' \n')" = \
        "5400650073007400650072000000" ]
}
# The menu says in the log when its name entry has landed.
wait_for_log 180 game.log "CSceneMenu: Page 2 shown" || fail "the menu's name entry never came"
saved() { [ -f "$save/Profile0.datc" ] && [ -f "$save/Fondarel.datc" ]; }
menu_ok=""
end=$((SECONDS + 180))
while [ $SECONDS -lt $end ]; do
    xdotool windowfocus "$window"
    for _ in $(seq 21); do press BackSpace; done
    for key in shift+t e s t e r; do press $key; done
    press Return
    if wait_until 30 saved; then menu_ok=1; break; fi
done
grab menu.png
[ -n "$menu_ok" ] || fail "no profile made through the menu's name entry"
name_is_tester || fail "the profile does not hold the typed name"
sample menu.png
loading_screen 2 && fail "still on the loading screen"

# --- The close box: the exit logo (the file) is shown, the program ends, the settings are
# written at the end.
rm "$save/Fondarel.datc"
"$close_window" "$window" || fail "could not send the close request"
seen_exit=""
end=$((SECONDS + 60))
while [ $SECONDS -lt $end ] && kill -0 $game_pid 2>/dev/null; do
    if grab shot.png && logo_on_black shot.png "220 120 30"; then
        cp shot.png exit-logo.png
        seen_exit=1
        break
    fi
    sleep 0.2
done
[ -n "$seen_exit" ] || fail "no exit logo after the close request"
# A click during its hold ends it; one that comes while it still fades in does nothing, so
# the click is repeated until the program has ended.
ended_after_click() {
    kill -0 $game_pid 2>/dev/null || return 0
    xdotool mousemove --window "$window" $cx $cy click 1
    wait_until 2 bash -c "! kill -0 $game_pid 2>/dev/null"
}
rc=0
wait_until 120 ended_after_click || fail "the program did not end"
wait $game_pid || rc=$?
trap - EXIT
[ $rc -eq 0 ] || { cat game.log; fail "the program ended with $rc"; }
# Leak reports are paragraphs; none may name a frame of the game's sources.
if awk -v src="$FONDAREL_SOURCE_DIR" '/leak of/ { block = 1 } block && index($0, src) { found = 1 }
        /^$/ { block = 0 } END { exit !found }' game.log; then
    cat game.log
    fail "the game leaked memory"
fi
[ -s "$save/Fondarel.datc" ] || fail "no settings file written at the end"
echo "start-up in the $mode mode: logos, loading screen, menu and close box as expected"
