#!/usr/bin/env bash
# check-layers.sh SOURCE_DIR: fails when a file includes across a line the layers forbid, when
# two folders include each other, or when a library of the engine or the game links SDL or X
# without being the kit or the system layer.
# Each rule names the files it covers (a path pattern), the includes they may not have (an
# extended regular expression over the included name) and the files it spares.
set -euo pipefail
root=${1:?usage: check-layers.sh SOURCE_DIR}
cd "$root"

# A quoted or angled include: prints "file:line:name" for every include of the files given.
includes_of() {
  grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' "$@" 2>/dev/null |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]$/:\1/' || true
}

sdl='^(SDL[^/]*\.h|SDL2/.*)$'
# folder, forbidden include, spared file, why
rules=(
  "game,${sdl},game/app/Main.cpp,game code never includes SDL; only the program creates the kit"
  "game,^engine/kit/(SdlKit|CreateSdlKit)\.h$,game/app/Main.cpp,game code never sees the SDL kit; only the program creates it"
  "engine,^game/,,the engine never includes the game"
  "engine/data,^engine/media/,,byte sources and packs stand below textures and sounds"
  "engine/base,^(engine/(kit|os|data|config|media|input|ui|core)|game)/,,the helpers stand below every other folder"
  "engine/base,${sdl},,the helpers stand below every other folder"
  "game/rules,^engine/(kit|os|data|config|media|input|ui|core)/,,the rules use no engine part but the helpers"
  "engine/input,^(engine/(kit|os|data|config|media|ui|core)|game)/,,input events and the pointer state stand on the helpers alone"
  "engine/input,${sdl},,input events and the pointer state stand on the helpers alone"
  "engine/ui,^engine/core/,,components stand below the scenes and the engine loop"
  "engine/kit,^engine/(os|data|config|media|input|ui|core)/,,the kit stands on the helpers alone; the program hands it what the system layer knows"
  "engine/media,^engine/(os|config|input|ui|core)/,,textures and sounds stand below the components and the engine loop"
  "game/save,^engine/(kit|media|input|ui|core)/,,the save layer knows files, not sounds, pictures or input"
  "game/rules,${sdl},,the rules use no engine part but the helpers"
  "engine/config,${sdl},,only the kit and the system layer include SDL"
  "engine/data,${sdl},,only the kit and the system layer include SDL"
  "engine/media,${sdl},,only the kit and the system layer include SDL"
  "engine/ui,${sdl},,only the kit and the system layer include SDL"
  "engine/core,${sdl},,only the kit and the system layer include SDL"
  "engine/base,^engine/kit/(SdlKit|CreateSdlKit)\.h$,,"
  "engine/core,^engine/kit/(SdlKit|CreateSdlKit)\.h$,,the engine is handed its kit, it never creates one"
)

failures=0
for rule in "${rules[@]}"; do
  IFS=',' read -r folder forbidden spared why <<<"$rule"
  [ -d "$folder" ] || continue
  mapfile -t files < <(find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)
  [ ${#files[@]} -gt 0 ] || continue
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    name=${hit##*:}
    [ -n "$spared" ] && [ "$file" = "$spared" ] && continue
    if [[ $name =~ $forbidden ]]; then
      line=${hit#*:}
      line=${line%%:*}
      echo "$file:$line: includes $name (${why:-forbidden here})" >&2
      failures=$((failures + 1))
    fi
  done < <(includes_of "${files[@]}")
done

# No two folders include each other: the arrows between folders run one way.
declare -A arrows=()
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  file=${hit%%:*}
  name=${hit##*:}
  [ -e "$name" ] || continue
  from=$(dirname "$file")
  to=$(dirname "$name")
  [ "$from" != "$to" ] && arrows["$from $to"]="$file includes $name"
done < <(includes_of $(find engine game -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort))
for arrow in "${!arrows[@]}"; do
  from=${arrow% *}
  to=${arrow#* }
  if [[ $from < $to ]] && [ -n "${arrows["$to $from"]:-}" ]; then
    echo "$from and $to include each other: ${arrows[$arrow]}; ${arrows["$to $from"]}" >&2
    failures=$((failures + 1))
  fi
done

# Link lines: only the kit's and the system layer's libraries link SDL or X themselves;
# everything else reaches them through those libraries' own interfaces.
while IFS= read -r cmake; do
  case $cmake in engine/kit/* | engine/os/*) continue ;; esac
  # Each call on one line, so a list spread over lines is seen whole.
  calls=$(tr '\n' ' ' <"$cmake" | grep -oE 'target_link_libraries\([^)]*\)' || true)
  while IFS= read -r call; do
    [ -n "$call" ] || continue
    if [[ $call =~ (SDL2::|PkgConfig::SDL2|X11::) ]]; then
      echo "$cmake: links ${BASH_REMATCH[1]} itself: $call" >&2
      failures=$((failures + 1))
    fi
  done <<<"$calls"
done < <(find engine game -name CMakeLists.txt 2>/dev/null | sort)

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures include(s) cross a forbidden line" >&2
  exit 1
fi
echo "check-layers: every include keeps to its layer"
