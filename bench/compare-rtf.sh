#!/bin/bash
# compare-rtf.sh BEFORE_DIR AFTER_DIR [NAME...]
# Compares the RTF files of two conversions of the same PDFs (rtfbench --out), byte for byte.
# Prints one line per file: "same", "differs" (with the first differing byte) or "missing".
# The NAMEs (base names without .rtf) are files expected to change; the exit status is 1 when
# any other file differs or is missing, else 0.
set -u
if [ $# -lt 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: $0 BEFORE_DIR AFTER_DIR [NAME...]" >&2
    exit 2
fi
before=$1
after=$2
shift 2
declare -A expected=()
for name in "$@"; do
    expected[$name]=1
done
status=0
for old in "$before"/*.rtf; do
    [ -e "$old" ] || continue
    name=$(basename "$old" .rtf)
    new=$after/$name.rtf
    mark=""
    [ -n "${expected[$name]:-}" ] && mark=" (expected)"
    if [ ! -f "$new" ]; then
        echo "missing  $name$mark"
        [ -z "$mark" ] && status=1
    elif cmp -s "$old" "$new"; then
        echo "same     $name$mark"
    else
        echo "differs  $name$mark: $(cmp "$old" "$new" 2>&1 | head -1 | sed 's/.*differ: //')"
        [ -z "$mark" ] && status=1
    fi
done
exit $status
