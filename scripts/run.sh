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
    # Read once: grep -q ends the pipe early, which pipefail would take for a failure.
    help=$("$cli" --help)
    design="$example"
    if grep -q "^  update-netlist " <<<"$help"; then
        # The editor's Update Netlist fills the example's ground plane; so does this copy.
        "$cli" update-netlist "$example" --out "$out/example.kvl" || [ $? -eq 1 ]
        design="$out/example.kvl"
    fi
    for cmd in gerber drill; do
        if grep -q "^  $cmd " <<<"$help"; then
            "$cli" "$cmd" "$design" "$out"
        fi
    done
    if grep -q "^  bom " <<<"$help"; then
        "$cli" bom "$design" --out "$out/bom.txt"
    fi
    echo "Outputs written to $out"
fi
