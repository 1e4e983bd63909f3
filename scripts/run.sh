#!/usr/bin/env bash
# Installs what is missing, builds Korvel and starts the editor on the bundled example project.
# Without a display it says so and exports the example's outputs with korvel-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

example="$root/data/Examples/example.kvl"
# The editor finds its libraries, stroke font and examples below this folder.
export KORVEL_DATA_DIR="$root/data"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    if [ -f "$example" ]; then
        exec "$root/build/app/korvel" "$example"
    else
        exec "$root/build/app/korvel"
    fi
fi

echo "No display is available: exporting the example's outputs with korvel-cli instead."
out="$root/out/example"
mkdir -p "$out"
cli="$root/build/app/korvel-cli"
"$cli" --version
if [ -f "$example" ]; then
    "$cli" info "$example"
    for cmd in gerber drill; do
        if "$cli" --help | grep -q "^  $cmd "; then
            "$cli" "$cmd" "$example" "$out"
        fi
    done
    if "$cli" --help | grep -q "^  bom "; then
        "$cli" bom "$example" --out "$out/bom.txt"
    fi
    echo "Outputs written to $out"
fi
