#!/usr/bin/env bash
# Builds the benchmarks in Release (with the generated content the start-up one reads) and
# runs each of them in turn. Arguments go to every benchmark program, for example
# --benchmark_repetitions=5. Without a display they draw on SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null

# Every program bench/CMakeLists.txt declares, so a new benchmark is run without editing here.
mapfile -t benches < <(sed -n 's/^add_executable(\([A-Za-z0-9_]*\).*/\1/p' bench/CMakeLists.txt)
if [ ${#benches[@]} -eq 0 ]; then
  echo "No benchmarks are declared in bench/CMakeLists.txt." >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)" --target "${benches[@]}"

status=0
for bench in "${benches[@]}"; do
  program="$build/bench/$bench"
  if [ ! -x "$program" ]; then
    echo "$bench was not built (is Google Benchmark installed?)" >&2
    status=1
    continue
  fi
  echo "== $bench"
  "$program" "$@" || status=1
done
exit $status
