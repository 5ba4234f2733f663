#!/usr/bin/env bash
# Builds and runs the whole test suite: the Release build's tests (with the
# VST3 host and Ardour render tests), the concurrency stress tests under the
# thread sanitizer, the DSP and document tests under the address and
# undefined-behaviour sanitizers (and of the module tests the frames',
# loaders', delays' and catalogue tests), and a short fuzzing run of the curve-table and WAV
# file parsers and of host state chunks. The Release tests run last, so the
# run ends with their summary.
set -euo pipefail
cd "$(dirname "$0")/.."
# The test tools, and what the build needs, so this also works as the first
# command on a fresh machine.
tools/install-packages.sh tools/packages.txt tools/test-packages.txt
source tools/build-env.sh

# stage NAME COMMAND...: runs COMMAND and keeps its wall time and the CPU
# time (user and system) of the processes it waited for; the figures are
# printed at the end, also when a stage fails.
stage_names=()
stage_seconds=()
stage_cpu=()
stage_times_file="$(mktemp)"
# children_cpu VARIABLE: sets VARIABLE to the user and system seconds of the
# processes waited for so far (`times` in this shell: a subshell starts at 0).
children_cpu() {
    times > "$stage_times_file"
    printf -v "$1" '%d' "$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$stage_times_file")"
}
stage_begin_cpu=0
stage_begin() {
    stage_start=$SECONDS
    children_cpu stage_begin_cpu
}
stage_end() {
    stage_names+=("$1")
    local now
    children_cpu now
    stage_seconds+=($((SECONDS - stage_start)))
    stage_cpu+=($((now - stage_begin_cpu)))
}
stage() {
    local name="$1" status=0
    shift
    stage_begin
    "$@" || status=$?
    stage_end "$name"
    return "$status"
}
print_stage_times() {
    local i total
    children_cpu total
    printf '%-30s %8s %8s\n' "Stage" "wall s" "CPU s"
    for i in "${!stage_names[@]}"; do
        printf '%-30s %8d %8d\n' "${stage_names[$i]}" "${stage_seconds[$i]}" "${stage_cpu[$i]}"
    done
    printf '%-30s %8d %8d\n' "whole command" "$SECONDS" "$total"
    rm -f "$stage_times_file"
}
trap print_stage_times EXIT

stage "release configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORBIT_BUILD_TESTS=ON -DQORBIT_BUILD_BENCHMARKS=OFF
stage "release build" cmake --build build -j "$jobs"

# The sanitizer builds read the Release build's generated curve library
# (the same bytes, which their instrumented generators take minutes to write).
export QORBIT_DATA_FROM="$PWD/build"
CC=clang CXX=clang++ stage "tsan configure" cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORBIT_SANITIZER=thread -DQORBIT_BUILD_BENCHMARKS=OFF -DQORBIT_DATA_FROM="$QORBIT_DATA_FROM"
stage "tsan build" cmake --build build-tsan -j "$jobs" --target qorbit_stress_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    stage "tsan stress tests" ctest --test-dir build-tsan --output-on-failure -L stress

stage_begin
source tools/sanitized-build.sh
stage_end "asan configure"
stage "asan build" cmake --build build-asan -j "$jobs" --target qorbit_dsp_tests qorbit_document_tests qorbit_module_tests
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
stage "asan dsp tests" sharded build-asan/tests/dsp/qorbit_dsp_tests
stage "asan document tests" sharded build-asan/tests/plugin/qorbit_document_tests
stage "asan module tests" sharded build-asan/tests/modules/qorbit_module_tests

stage "fuzzers (build and run)" tools/fuzz/run.sh 75

# The Release tests run last, so the run ends with their summary.
stage "release tests" ctest --test-dir build --output-on-failure -j "$jobs"
