#!/usr/bin/env bash
# Builds the game, generates its placeholder content into the build folder and starts
# it there, in a window. Arguments are passed to the game (for example --windowed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what runs here: the game and its content. The `content` target builds the generator
# and makes build/release/content again whenever the generator or its lists changed.
cmake --build build/release -j "$(nproc)" --target fondarel content

content=build/release/content
if [ -x build/release/fondarel ] && [ -d "$content" ]; then
  cd "$content" && exec ../fondarel "$@"
fi
echo "The game program is not built yet: only the libraries and their tests exist." >&2
exit 1
