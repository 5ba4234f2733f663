#!/usr/bin/env bash
# Builds and runs the whole test suite: the Release build's tests (with the
# VST3 host and Ardour render tests), the concurrency stress tests under the
# thread sanitizer, the DSP and document tests under the address and
# undefined-behaviour sanitizers (and the module tests; of the amplifier
# families only their model tests), and a short fuzzing run of the curve-table and WAV
# file parsers and of host state chunks. The Release tests run last, so the
# run ends with their summary.
set -euo pipefail
cd "$(dirname "$0")/.."
# The test tools, and what the build needs, so this also works as the first
# command on a fresh machine.
tools/install-packages.sh tools/packages.txt tools/test-packages.txt
source tools/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORBIT_BUILD_TESTS=ON -DQORBIT_BUILD_BENCHMARKS=ON
cmake --build build -j "$jobs"

# The sanitizer builds read the Release build's generated curve library
# (the same bytes, which their instrumented generators take minutes to write).
export QORBIT_DATA_FROM="$PWD/build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORBIT_SANITIZER=thread -DQORBIT_BUILD_BENCHMARKS=OFF -DQORBIT_DATA_FROM="$QORBIT_DATA_FROM"
cmake --build build-tsan -j "$jobs" --target qorbit_stress_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -L stress

source tools/sanitized-build.sh
cmake --build build-asan -j "$jobs" --target qorbit_dsp_tests qorbit_document_tests qorbit_module_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# sharded PROGRAM: runs a test program as one shard per core at once (at
# most four: a sanitized program takes a gigabyte or more; the programs run
# side by side under ctest already), each shard's log beside it; a failing
# shard prints its failed tests' output and its log's end.
sharded() {
    local program="$1" failed=0 i
    local shards=$((jobs < 4 ? jobs : 4))
    local pids=()
    for ((i = 0; i < shards; ++i)); do
        GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" "$program" > "$program.shard$i.log" 2>&1 &
        pids+=("$!")
    done
    for ((i = 0; i < shards; ++i)); do
        if wait "${pids[$i]}"; then
            echo "$(basename "$program") shard $i: $(grep -E '^\[  PASSED  \]' "$program.shard$i.log" | tail -1)"
        else
            # Each failed test's own output, then the end of the log (a crash).
            awk '/^\[ RUN      \]/ { out = "" } { out = out $0 "\n" }
                 /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { printf "%s", out }' "$program.shard$i.log" | head -n 400 || true
            tail -n 40 "$program.shard$i.log"
            echo "$(basename "$program") shard $i: FAILED (whole log: $program.shard$i.log)"
            failed=1
        fi
    done
    return "$failed"
}
sharded build-asan/tests/dsp/qorbit_dsp_tests
sharded build-asan/tests/plugin/qorbit_document_tests
sharded build-asan/tests/modules/qorbit_module_tests

tools/fuzz/run.sh 75

# The Release tests run last, so the run ends with their summary.
ctest --test-dir build --output-on-failure -j "$jobs"
