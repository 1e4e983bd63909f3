#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted by .clang-format; scripts/format.sh fixes it.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
[ -z "$files" ] && exit 0
if ! clang-format --dry-run -Werror $files >/dev/null 2>&1; then
    echo "These files are not formatted (run scripts/format.sh):"
    for f in $files; do
        clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "  $f"
    done
    exit 1
fi
