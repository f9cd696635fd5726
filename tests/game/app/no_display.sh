# Starts the real program on generated content with no display at all: it must say why on
# standard error and end with 1 at once, not run unseen.
set -euo pipefail
binary=$1
work=$2
rm -rf "$work" && mkdir -p "$work/home" "$work/run"
# The content every build makes; the program stops before it reads more than its settings.
cd "$binary/content"
status=0
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run" \
  timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$binary/fondarel" --windowed 2> "$work/stderr.txt" || status=$?
if [ "$status" -ne 1 ]; then
  echo "ended with $status, not 1" >&2
  exit 1
fi
grep -q "no display to show the game on" "$work/stderr.txt" || {
  echo "standard error does not say why: $(cat "$work/stderr.txt")" >&2
  exit 1
}
# Nothing of a run was left behind: no save folder was made.
if [ -e "$work/home/.local/share/Korlune Games" ]; then
  echo "the game went on to start" >&2
  exit 1
fi
