#!/usr/bin/env bash
# Builds everything with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs every test,
# fuzz run and window test through one CTest invocation.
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
# Each unit test program runs its tests in an order shuffled afresh for every run, so that a
# test leaning on what another left behind fails. The seed is printed: the same seed
# (FONDAREL_TEST_SEED=N scripts/test.sh) gives the same orders again.
seed=${FONDAREL_TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
echo "Unit tests run shuffled with seed $seed (FONDAREL_TEST_SEED=$seed repeats their order)"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed
# Every test runs once: a window test waits for what it checks, however busy the machine,
# so a failure is a fault to find, never one to try again.
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
