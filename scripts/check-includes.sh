#!/usr/bin/env bash
# Fails on an include that points against the folder order:
#   model <- io <- check <- output <- view;  model <- edit;
#   view, edit, check, output <- dialogs <- tools, library, utilities <- app.
# The libraries without widgets (model, io, check, output) and the command-line tools include no
# QtWidgets or QtPrintSupport header. The link already refuses most wrong calls, but only where
# a test program happens to link; this catches every file.
set -euo pipefail
cd "$(dirname "$0")/.."

# Header names that only the widget modules provide.
widget_headers=$(mktemp)
trap 'rm -f "$widget_headers"' EXIT
for module in QtWidgets QtPrintSupport; do
    dir=$(find /usr/include -maxdepth 3 -type d -name "$module" -path '*qt5*' 2>/dev/null | head -n1)
    [ -n "$dir" ] && ls "$dir" >>"$widget_headers"
done

git ls-files '*.cpp' '*.h' |
    grep -E '^(model|io|check|output|edit|view|dialogs|tools|library|utilities|app)/' |
    xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    awk -v widget_list="$widget_headers" '
BEGIN {
    below["model"] = "model"
    below["io"] = "model io"
    below["check"] = "model io check"
    below["output"] = "model io check output"
    below["edit"] = "model edit"
    below["view"] = "model io check output view"
    below["dialogs"] = "model io check output view edit dialogs"
    below["tools"] = "model io check output view edit dialogs tools"
    below["library"] = "model io check output view edit dialogs library"
    below["utilities"] = "model io check output view edit dialogs utilities"
    below["app/cli"] = "model io check output app/cli"
    below["app/libgen"] = "model io check output app/libgen"
    below["app"] = "model io check output view edit dialogs tools library utilities app"
    split("model io check output app/cli app/libgen", w, " ")
    for (i in w) widget_free[w[i]] = 1
    while ((getline name < widget_list) > 0) widget[name] = 1
    status = 0
}
function folder_of(path,   f) {
    if (path ~ /^app\/cli\//) return "app/cli"
    if (path ~ /^app\/libgen\//) return "app/libgen"
    f = path; sub(/\/.*/, "", f); return f
}
{
    colon = index($0, ":")
    file = substr($0, 1, colon - 1)
    line = substr($0, colon + 1)
    folder = folder_of(file)
    if (match(line, /"[^"]*"/)) {
        target = substr(line, RSTART + 1, RLENGTH - 2)
        if (target !~ /\//) next   # generated headers and files beside the includer
        top = folder_of(target)
        if (!(top in below)) next
        if ((" " below[folder] " ") !~ (" " top " ")) {
            print file ": includes " target " against the folder order"
            status = 1
        }
    } else if ((folder in widget_free) && match(line, /<[^>]*>/)) {
        target = substr(line, RSTART + 1, RLENGTH - 2)
        name = target; sub(/.*\//, "", name)
        if (target ~ /^Qt(Widgets|PrintSupport)\// || (name in widget)) {
            print file ": includes the widget header <" target ">"
            status = 1
        }
    }
}
END { exit status }'
