#!/usr/bin/env bash
# Installs the packages building the plug-in needs, builds it in Release and
# installs it for the user who runs this (~/.vst3 and the curve library).
# The tests are not built: tools/run-tests.sh does that.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh tools/packages.txt
source tools/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORBIT_BUILD_TESTS=OFF -DQORBIT_BUILD_BENCHMARKS=OFF
cmake --build build -j "$jobs"
cmake --install build
