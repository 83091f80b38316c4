#!/bin/bash
# Every message the program words itself has its translation: lupdate run
# over the sources into a copy of each .ts file finds nothing unfinished.
# Usage: translations_complete.sh LUPDATE SOURCE_DIR OUT
set -euo pipefail
lupdate=$1
src=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
status=0
for ts in "$src"/resources/translations/*.ts; do
    copy="$out/$(basename "$ts")"
    cp "$ts" "$copy"
    (cd "$src" && "$lupdate" -silent -no-obsolete -locations none app ui media screens player -ts "$copy")
    missing=$(grep -c 'type="unfinished"' "$copy" || true)
    echo "$(basename "$ts"): $(grep -c '<source>' "$copy") messages, $missing without a translation"
    if [ "$missing" != 0 ]; then
        grep -B1 'type="unfinished"' "$copy" | grep '<source>'
        status=1
    fi
done
exit $status
