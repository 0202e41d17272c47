#!/usr/bin/env bash
# Writes the PDF target's made seeds afresh: fuzz/seeds/pdf/crafted/ (craft_pdf: loops in the
# object graph, recursion, numbers at the ends of their range, pictures that claim more than
# their data, broken filters, fonts and tables) and fuzz/seeds/pdf/damaged/ (damage_pdf: lying
# lengths, moved objects, a hidden or scrambled table, cut-off files, of each seed in
# fuzz/seeds/pdf itself). Both programs are built into build/ first. The seeds are kept in the
# repository, so the tests replay them; run this again after changing either program.
#
#   fuzz/make-seeds.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
seeds="$top/fuzz/seeds/pdf"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j3 --target damage_pdf craft_pdf >/dev/null

rm -rf "$seeds/crafted" "$seeds/damaged"
"$build/bin/craft_pdf" "$seeds/crafted"
"$build/bin/damage_pdf" "$seeds/damaged" "$seeds"/*.pdf
