#!/usr/bin/env bash
# Installs the Debian packages Korvel needs to build, test and run, skipping those already present.
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
    libboost-dev zlib1g-dev
    clang-format
    gerbv unzip nodejs python3
    poppler-utils
    desktop-file-utils xdg-utils shared-mime-info libglib2.0-bin groff-base
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The second reader of Gerber X2 files in the tests: @tracespace/parser from the npm registry,
# in a folder of its own (tests/cli/test_cli_outputs.cpp looks for it there).
node_dir=/usr/local/lib/korvel-test-node
if [ ! -f "$node_dir/node_modules/@tracespace/parser/package.json" ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    if ! command -v npm >/dev/null; then
        $sudo_cmd apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends npm
    fi
    echo "Installing @tracespace/parser into $node_dir"
    $sudo_cmd mkdir -p "$node_dir"
    $sudo_cmd npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error \
        @tracespace/parser@5.0.0-next.0
fi
