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
python3 - "$corpus" data/Examples/*.kvl \
    $(find data/Library -name '*.ssf' -o -name '*.pff' | sort) <<'PY'
import sys, zlib, os
out = sys.argv[1]
for path in sys.argv[2:]:
    raw = open(path, 'rb').read()
    base = os.path.basename(path)
    open(os.path.join(out, base + '.0'), 'wb').write(b'\x00' + raw)
    xml = zlib.decompress(raw.decode('utf-8').encode('latin-1')[4:])
    mode = b'\x01' if path.endswith('.kvl') else (b'\x02' if path.endswith('.ssf') else b'\x03')
    open(os.path.join(out, base + '.x'), 'wb').write(mode + xml)
# Seeds at the ends of the coordinate range, with long texts and huge sizes, in every text
# position: the geometry, the outputs and the check must stay within 64-bit arithmetic there.
hi, lo = 2**31 - 1, -2**31
for pos in 'RLTB':
    for x, y in ((hi, hi), (lo, lo), (hi, lo), (lo, hi)):
        big = 2000000000
        xml = ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE korvelproject>\n'
               '<korvelproject version="1.4.4">\n'
               '<document name="S" type="sch" pagewidth="1" pageheight="1">\n'
               f'<node point="{x},{y}" />\n'
               f'<pin layer="Normal" node1="0" number="{lo}" name="{"X" * 300}" '
               f'textposition="{pos}" shape="C" />\n'
               f'<port layer="Normal" node1="0" name="{"Y" * 300}" textposition="{pos}" shape="O" />\n'
               f'<power layer="Normal" node1="0" name="{"Z" * 300}" textposition="{pos}" '
               'shape="E" showname="Y" />\n</document>\n'
               '<document name="B" type="pcb" origin="0,0">\n'
               f'<node point="{x},{y}" /><node point="{-x if x > 0 else hi},{y}" />\n'
               f'<wire layer="CopperTop" node1="0" node2="1" penwidth="{big}" />\n'
               f'<text layer="CopperTop" point1="{x},{y}" text="{"W." * 300}" height="127" '
               f'bold="Y" italic="Y" textposition="{pos}" textmirror="Y" />\n'
               f'<rectangle layer="CopperBottom" point1="{x},{y}" width="{big}" height="{big}" '
               f'fillpolygon="Y" penwidth="{big}" />\n'
               f'<pad layerfrom="CopperTop" layerto="CopperBottom" node1="0" number="1" net="1" '
               f'shape="RR" width="{big}" height="7" drill="{big}" />\n'
               f'<via layerfrom="CopperTop" layerto="CopperBottom" node1="1" net="1" width="{big}" '
               f'drill="{big}" />\n</document>\n</korvelproject>\n')
        name = 'extreme-%s-%d-%d.x' % (pos, x > 0, y > 0)
        open(os.path.join(out, name), 'wb').write(b'\x01' + xml.encode())
PY
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_design_reader" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/fuzz-artifacts/" -dict=fuzz/design.dict "$corpus"
