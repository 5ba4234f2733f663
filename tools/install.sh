#!/usr/bin/env bash
# Installs every package the build needs, builds in Release and installs what
# a user needs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
source tools/build-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
cmake --install build
