#!/bin/bash
# The folders depend one way: each includes only from itself and the folders
# below it. Prints the graph (which folder includes which) and fails on an
# include that goes up or sideways.
#   base <- ui <- media <- practice <- screens <- app
#           ui <- player (the game player module)      screens <- content
# media implements the clip player's interface and needs nothing else of ui.
# Usage: folder_layers.sh SOURCE_DIR
set -euo pipefail
shopt -s nullglob
cd "$1"
declare -A allowed=(
    [base]="base"
    [ui]="base ui"
    [media]="base ui media"
    [player]="base ui player"
    [practice]="base ui media practice"
    [screens]="base ui media practice screens"
    [app]="base ui media practice screens app"
    [content]="base screens content"
)
# Where a folder may use only some files of one below it: the
# implementations of the screen model's interfaces need those alone.
declare -A only=(
    [media/ui]="ClipPlayback.h"
)
status=0
for folder in base ui media practice player screens app content; do
    files=("$folder"/*.cpp "$folder"/*.h)
    used=$( (grep -ho '#include "[a-z]*/' "${files[@]}" || true) | sed 's/#include "//; s|/||' | sort -u | tr '\n' ' ')
    echo "$folder includes: ${used:-nothing}"
    for u in $used; do
        if [[ " ${allowed[$folder]} " != *" $u "* ]]; then
            echo "FAIL: $folder includes from $u:"
            grep -n "#include \"$u/" "${files[@]}" | sed 's/^/    /'
            status=1
        elif [ -n "${only[$folder/$u]:-}" ]; then
            for file in $(grep -ho "#include \"$u/[^\"]*" "${files[@]}" | sed "s|.*/||" | sort -u); do
                if [[ " ${only[$folder/$u]} " != *" $file "* ]]; then
                    echo "FAIL: $folder includes $u/$file; of $u it may use ${only[$folder/$u]} only:"
                    grep -n "#include \"$u/$file" "${files[@]}" | sed 's/^/    /'
                    status=1
                fi
            done
        fi
    done
done
exit $status
