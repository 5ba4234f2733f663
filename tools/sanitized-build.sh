# Sourced by the test scripts from the repository root: configures build-asan,
# the one clang build with the address and undefined-behaviour sanitizers and
# libFuzzer's coverage hooks in which the DSP and document tests and both
# fuzzers are built (JUCE is compiled once for all of them).
if ! command -v clang++ > /dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a > /dev/null 2>&1 \
    || ! ls /usr/lib/llvm-*/bin/llvm-symbolizer > /dev/null 2>&1; then
    tools/install-packages.sh tools/test-packages.txt
fi
# Without the symbolizer a report gives bare addresses.
symbolizer="$(ls /usr/lib/llvm-*/bin/llvm-symbolizer 2> /dev/null | tail -n 1)"
if [ -n "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

# QORBIT_DATA_FROM (a built Release tree), when set, gives the generated curve
# library, so the instrumented generator need not write it again.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORBIT_SANITIZER=address,undefined -DQORBIT_BUILD_FUZZERS=ON -DQORBIT_BUILD_BENCHMARKS=OFF \
    ${QORBIT_DATA_FROM:+-DQORBIT_DATA_FROM="$QORBIT_DATA_FROM"}
