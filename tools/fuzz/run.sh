#!/usr/bin/env bash
# Builds the fuzzers (clang, address and undefined-behaviour sanitizers) and
# runs them for a bounded time, split between them (seconds, default 75):
# tools/fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-75}"
source tools/build-env.sh
source tools/sanitized-build.sh
cmake --build build-asan -j "$jobs" --target qorbit_fuzz_curve_headers qorbit_fuzz_state qorbit_state_corpus \
    qorbit_fuzz_neural qorbit_neuralgen_tool

# Curve-table seeds: the generator's small fixtures, each behind the byte that picks its layout.
corpus=build-asan/fuzz-corpus/curves
mkdir -p "$corpus"
if [ -d build/curve-fixtures ]; then
    for f in build/curve-fixtures/*Output.dat; do
        { printf '\x00'; cat "$f"; } > "$corpus/$(basename "$f")"
    done
    for f in build/curve-fixtures/*.meta; do
        stem="${f%.meta}"
        if [ -f "$stem.dat" ]; then
            { printf '\x01'; cat "$f" "$stem.dat"; } > "$corpus/$(basename "$stem").tube2"
            { printf '\x02'; cat "$f" "$stem.dat"; } > "$corpus/$(basename "$stem").pca4"
        fi
    done
fi
curve_seconds=$((seconds / 3))
neural_seconds=$((seconds / 3))
build-asan/tools/fuzz/qorbit_fuzz_curve_headers -max_total_time="$curve_seconds" -rss_limit_mb=2048 \
    -max_len=65536 "$corpus"

# Host state seeds: real states the plug-in writes.
states=build-asan/fuzz-corpus/states
mkdir -p "$states"
build-asan/tools/fuzz/qorbit_state_corpus "$states"
build-asan/tools/fuzz/qorbit_fuzz_state -max_total_time="$((seconds - curve_seconds - neural_seconds))" -rss_limit_mb=2048 \
    -max_len=262144 -dict=tools/fuzz/state.dict "$states"

# Model file seeds: the generator's test models.
models=build-asan/fuzz-corpus/models
mkdir -p "$models"
build-asan/tools/neuralgen/qorbit_neuralgen "$models"
build-asan/tools/fuzz/qorbit_fuzz_neural -max_total_time="$neural_seconds" -rss_limit_mb=2048 \
    -max_len=262144 "$models"
