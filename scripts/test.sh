#!/usr/bin/env bash
# Builds everything with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs every test,
# fuzz run and window test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

scripts/install-deps.sh

# Every C++ file keeps to the project's format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build/fuzz -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DFONDAREL_FUZZ=ON -DFONDAREL_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

cmake -S . -B build/test -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=Debug -DFONDAREL_WERROR=ON -DFONDAREL_SANITIZE=ON \
  -DFONDAREL_FUZZ_BUILD_DIR="$root/build/fuzz" >/dev/null
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600 -LE window || status=1
# The window tests drive a real X server through xdotool, alongside each other. Now and then
# a busy machine makes one miss what the program did show (its window, say); a window test
# that fails is run once more, and fails the run only if it fails again. Its first failure
# stays in the output above the second run.
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600 -L window \
  --repeat until-pass:2 || status=1
exit $status
