#!/usr/bin/env bash
# Formats every C++ file of the repository (or the files named) with .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    clang-format -i "$@"
else
    git ls-files '*.cpp' '*.h' | xargs -r clang-format -i
    git ls-files --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format -i
fi
