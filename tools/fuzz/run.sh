#!/usr/bin/env bash
# Builds the curve-table header fuzzer with clang and runs it for a bounded
# time (seconds, default 60): tools/fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
source tools/build-env.sh

if ! command -v clang++ > /dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a > /dev/null 2>&1; then
    sudo=""
    if [ "$(id -u)" != 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORBIT_BUILD_FUZZERS=ON -DQORBIT_BUILD_TESTS=OFF -DQORBIT_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target qorbit_fuzz_curve_headers

# Seeds: the generator's small fixtures, each behind the byte that picks its layout.
corpus=build-fuzz/fuzz-corpus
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

build-fuzz/tools/fuzz/qorbit_fuzz_curve_headers -max_total_time="$seconds" -rss_limit_mb=2048 \
    -max_len=65536 "$corpus"
