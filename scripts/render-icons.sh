#!/usr/bin/env bash
# Renders the icon sources resources/svg/*.svg into resources/png/ (32 x 32 pixels, or the size
# the SVG declares for the about-box pictures), builds resources/Korvel.ico from the program's
# mark, and rewrites app/korvel.qrc. The rendered files are committed, so the build needs none of
# these tools; run this after changing or adding an SVG. Needs rsvg-convert (librsvg2-bin) and
# ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p resources/png
rm -f resources/png/*.png
for svg in resources/svg/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert "$svg" -o "resources/png/$name.png"
done
# The window icon: the mark at the usual icon sizes in one file.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 32 48 64; do
    rsvg-convert -w $size -h $size resources/svg/korvel.svg -o "$tmp/$size.png"
done
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" resources/Korvel.ico

{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '<qresource prefix="/Resources">'
    for png in resources/png/*.png; do
        echo "    <file alias=\"$(basename "$png")\">../$png</file>"
    done
    echo '</qresource>'
    echo '<qresource prefix="/">'
    echo '    <file alias="Korvel.ico">../resources/Korvel.ico</file>'
    echo '</qresource>'
    echo '</RCC>'
} > app/korvel.qrc
echo "Rendered $(ls resources/png/*.png | wc -l) icons."
