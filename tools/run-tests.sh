#!/usr/bin/env bash
# Builds and runs the whole test suite: the Release build's tests, then the
# concurrency stress tests again under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORBIT_SANITIZER=thread -DQORBIT_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target qorbit_stress_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -L stress
