#!/usr/bin/env bash
# Runs the design reader fuzz target for a while, seeded with our example files.
#   fuzz/run-design-reader.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-300}
corpus="$build/fuzz-corpus/design_reader"
mkdir -p "$corpus" "$build/fuzz-artifacts"
# Seeds: each example file as file bytes (mode 0) and as XML text (modes 1, 2 and 3).
python3 - "$corpus" data/Examples/*.kvl data/Library/SDT/*.ssf data/Library/PCB/*.pff <<'PY'
import sys, zlib, os
out = sys.argv[1]
for path in sys.argv[2:]:
    raw = open(path, 'rb').read()
    base = os.path.basename(path)
    open(os.path.join(out, base + '.0'), 'wb').write(b'\x00' + raw)
    xml = zlib.decompress(raw.decode('utf-8').encode('latin-1')[4:])
    mode = b'\x01' if path.endswith('.kvl') else (b'\x02' if path.endswith('.ssf') else b'\x03')
    open(os.path.join(out, base + '.x'), 'wb').write(mode + xml)
PY
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_design_reader" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/fuzz-artifacts/" -dict=fuzz/design.dict "$corpus"
