#!/usr/bin/env bash
# Builds the game, generates its placeholder content into the build folder and starts
# it there, in a window. Arguments are passed to the game (for example --windowed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what runs here: the game and the content generator.
cmake --build build/release -j "$(nproc)" --target fondarel fondarel-content

content=build/release/content
for generator in build/release/tools/content/fondarel-content build/release/tools/fondarel-content; do
  if [ -x "$generator" ]; then
    # The generator is deterministic: content it made already is made again only after
    # the generator itself was rebuilt.
    if [ ! -f "$content/Config.xml" ] || [ "$generator" -nt "$content/Config.xml" ]; then
      "$generator" "$content"
    fi
    break
  fi
done
if [ -x build/release/fondarel ] && [ -d "$content" ]; then
  cd "$content" && exec ../fondarel "$@"
fi
echo "The game program is not built yet: only the libraries and their tests exist." >&2
exit 1
