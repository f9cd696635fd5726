#!/usr/bin/env bash
# check-layers-selftest.sh CHECKER: the layer check fails on each kind of crossing and passes
# on a tree that keeps to its layers, the program's own creation of the kit included.
set -euo pipefail
checker=${1:?usage: check-layers-selftest.sh CHECKER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

clean_tree() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"/{engine/base,engine/kit,engine/data,engine/os,game/rules,game/scenes,game/app}
  cd "$scratch/tree"
  printf '#include <string>\n' > engine/base/Text.h
  printf '#include <SDL.h>\n#include "engine/base/Text.h"\n' > engine/kit/SdlKit.cpp
  printf '#include <SDL.h>\n' > engine/os/UserMessages.cpp
  printf '#include "engine/base/Text.h"\n' > engine/data/CKResourceFile.cpp
  printf '#include "engine/base/Text.h"\n' > game/rules/LevelModel.cpp
  printf '#include "engine/media/CKTexture.h"\n#include "engine/kit/Kit.h"\n' > game/scenes/Menu.cpp
  printf '#include "engine/kit/CreateSdlKit.h"\n#include <SDL.h>\n' > game/app/Main.cpp
  cd - >/dev/null
}

clean_tree
bash "$checker" "$scratch/tree" >/dev/null || { echo "FAIL: a clean tree was refused" >&2; exit 1; }

# file | include that crosses a line
crossings=(
  "game/scenes/Menu.cpp|<SDL.h>"
  "game/scenes/Menu.cpp|<SDL2/SDL_image.h>"
  "game/scenes/Menu.cpp|\"SDL_mixer.h\""
  "game/app/ProgramEntry.cpp|\"engine/kit/CreateSdlKit.h\""
  "game/scenes/Menu.h|\"engine/kit/SdlKit.h\""
  "engine/data/CKResourceFile.cpp|\"game/shared/SceneIds.h\""
  "engine/data/CKResourceFile.cpp|\"engine/media/CKTexture.h\""
  "engine/base/Log.cpp|\"engine/os/Files.h\""
  "engine/base/Log.cpp|\"game/rules/Dish.h\""
  "game/rules/LevelModel.cpp|\"engine/media/CKSound.h\""
  "game/rules/LevelModel.cpp|  #  include <SDL.h>"
  "engine/ui/CKComponent.h|\"engine/core/CKScene.h\""
  "engine/input/CKEvent.h|\"engine/media/CKTexture.h\""
  "engine/kit/SdlKit.cpp|\"engine/os/RunningInstance.h\""
  "game/save/CStorage.cpp|\"engine/media/CKSound.h\""
)
status=0
for crossing in "${crossings[@]}"; do
  IFS='|' read -r file include <<<"$crossing"
  clean_tree
  mkdir -p "$scratch/tree/$(dirname "$file")"
  case $include in
    *include*) printf '%s\n' "$include" >> "$scratch/tree/$file" ;;
    *) printf '#include %s\n' "$include" >> "$scratch/tree/$file" ;;
  esac
  if bash "$checker" "$scratch/tree" >/dev/null 2>&1; then
    echo "FAIL: $file including $include was let through" >&2
    status=1
  fi
done
# Two folders that include each other, neither include forbidden by a rule of its own.
clean_tree
printf '#include "engine/os/Files.h"\n' > "$scratch/tree/engine/data/DataPath.h"
printf '#include "engine/data/DataPath.h"\n' > "$scratch/tree/engine/os/Files.h"
if bash "$checker" "$scratch/tree" >/dev/null 2>&1; then
  echo "FAIL: engine/data and engine/os including each other were let through" >&2
  status=1
fi
printf '\n' > "$scratch/tree/engine/os/Files.h"
bash "$checker" "$scratch/tree" >/dev/null ||
  { echo "FAIL: an include running one way was refused" >&2; status=1; }
for link in "PUBLIC SDL2::SDL2" "PRIVATE PkgConfig::SDL2_IMAGE" "X11::X11"; do
  clean_tree
  printf 'add_library(x STATIC Menu.cpp)\ntarget_link_libraries(x PUBLIC fondarel_ui\n  %s)\n' \
    "$link" > "$scratch/tree/game/scenes/CMakeLists.txt"
  if bash "$checker" "$scratch/tree" >/dev/null 2>&1; then
    echo "FAIL: a game library linking $link was let through" >&2
    status=1
  fi
done
clean_tree
printf 'target_link_libraries(k PUBLIC SDL2::SDL2)\n' > "$scratch/tree/engine/kit/CMakeLists.txt"
bash "$checker" "$scratch/tree" >/dev/null || { echo "FAIL: the kit may link SDL" >&2; status=1; }
[ $status -eq 0 ] && echo "ok: every crossing is caught and a clean tree passes"
exit $status
