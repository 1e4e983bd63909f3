#!/usr/bin/env bash
# Builds the user manual into BUILD_DIR/manual: the pages of docs/manual, the command-line page
# written from korvel-cli's own help texts, a page of the example projects with their pictures
# (korvel-cli image), and pictures of the editor's windows and dialogs (korvel-manual-shots).
# Then checks every link, anchor and picture; a broken one fails the build.
#
#   scripts/build-manual.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: build-manual.sh BUILD_DIR}" && pwd)
cli="$build/app/korvel-cli"
shots="$build/app/korvel-manual-shots"
out="$build/manual"
work="$build/manual-work"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 KORVEL_DATA_DIR="$root/data"

rm -rf "$out" "$work"
mkdir -p "$out/pictures" "$work"
cp "$root"/docs/manual/*.html "$root"/docs/manual/*.css "$out/"

escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
header() {
    cat <<HTML
<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>$1</title><link rel="stylesheet" href="manual.css"></head>
<body>
<nav><a href="index.html">Contents</a> · <a href="commands.html">Index of commands</a> · <a href="getting-started.html">Getting started</a></nav>
<h1>$1</h1>
HTML
}
footer() { printf '</body>\n</html>\n'; }

# --- The command-line tool, from its own help ---
help=$("$cli" --help)
commands=$(awk '/^Commands:/ {on = 1; next} on && /^[^ ]/ {on = 0} on && /^  [a-z]/ {print $1}' <<<"$help")
[ -n "$commands" ] || { echo "build-manual: korvel-cli --help lists no commands" >&2; exit 1; }
{
    header "The command-line tool korvel-cli"
    echo "<p>korvel-cli loads designs and writes their outputs without a window, for scripts and"
    echo "build servers. This page is made from the program's own help texts.</p>"
    echo "<pre>"
    escape <<<"$help"
    echo "</pre>"
    echo "<h2>Commands</h2><ul>"
    for c in $commands; do echo "<li><a href=\"#cli-$c\">$c</a></li>"; done
    echo "</ul>"
    for c in $commands; do
        echo "<h2 id=\"cli-$c\">korvel-cli $c</h2>"
        echo "<pre>"
        "$cli" "$c" --help | escape
        echo "</pre>"
    done
    footer
} >"$out/cli.html"

# --- The example projects, painted by korvel-cli image ---
shopt -s nullglob
examples=("$root"/data/Examples/*.kvl)
[ ${#examples[@]} -gt 0 ] || { echo "build-manual: no example in data/Examples" >&2; exit 1; }
{
    header "The example projects"
    echo "<p>Open them with <b>File ▸ Open ▸ Examples</b> or from the start panel. Each has an"
    echo "information page that says what it shows.</p>"
    for file in "${examples[@]}"; do
        base=$(basename "$file" .kvl)
        echo "<h2 id=\"example-$base\">$base.kvl</h2>"
        echo "<pre>"
        "$cli" info "$file" | sed "s|$root/data/Examples/||" | escape
        echo "</pre>"
        n=0
        # Each sheet and board: 'document N: sch "NAME": ...'.
        while IFS= read -r name; do
            n=$((n + 1))
            picture="pictures/example-$base-$n.png"
            "$cli" image "$file" --document "$name" --out "$out/$picture" --width 900 >/dev/null
            echo "<p><img src=\"$picture\" alt=\"$(escape <<<"$name")\"></p>"
        done < <("$cli" info "$file" | sed -n 's/^document [0-9]*: \(sch\|pcb\) "\(.*\)": .*/\2/p')
    done
    footer
} >"$out/examples.html"

# --- The editor's windows and dialogs, from the first example with its planes filled ---
first="${examples[0]}"
mkdir -p "$work/Projects"
"$cli" fill "$first" --out "$work/Projects/example.kvl" >/dev/null
"$shots" "$out/pictures" "$work/Projects/example.kvl" 2> >(grep -v propagateSizeHints >&2)

rm -rf "$work"
python3 "$root/scripts/check-manual.py" "$out"
echo "Manual written to $out"
