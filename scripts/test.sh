#!/usr/bin/env bash
# Installs what is missing, builds Korvel and runs every test: the normal build, then the
# address+undefined sanitizer build (skip it with KORVEL_SKIP_SANITIZERS=1). Warnings are errors.
# The normal build also builds the user manual (scripts/build-manual.sh), checking its links
# and pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

scripts/check-format.sh
scripts/check-includes.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_WERROR=ON
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

if [ "${KORVEL_SKIP_SANITIZERS:-0}" != "1" ]; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_WERROR=ON
    cmake --build build-asan -j"$jobs"
    (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
fi
