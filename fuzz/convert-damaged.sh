#!/usr/bin/env bash
# Converts PDF files with AddressSanitizer and UndefinedBehaviorSanitizer watching: the
# shared corpus, damaged copies of it (damage_pdf: lying lengths, moved objects, a hidden or
# scrambled table, cut-off files), the hand-written fixtures and the repro files, each file
# in an rtfbench run of its own. Names every file that got a sanitizer report or did not
# finish, and exits with 1 when there was one.
#
#   fuzz/convert-damaged.sh [CORPUS_DIR [REPRO_DIR]]    (../shared/corpus, ../shared/repro)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="${1:-$top/../shared/corpus}"
repro="${2:-$top/../shared/repro}"
build="$top/build-sanitize"
cmake -S "$top" -B "$build" -DRIV_SANITIZE=ON >/dev/null
cmake --build "$build" -j3 --target rtfbench damage_pdf fixtures

work="$build/damaged-run"
rm -rf "$work"
mkdir -p "$work/damaged" "$work/runs"
shopt -s nullglob
"$build/bin/damage_pdf" "$work/damaged" "$corpus"/*.pdf
files=("$corpus"/*.pdf "$work/damaged"/*.pdf "$build/fixtures"/*.pdf "$repro"/*.pdf)

export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
export RTFBENCH="$build/bin/rtfbench" RUNS="$work/runs"
# One run: a state folder and an output folder of its own, the protected corpus files'
# password, ten minutes at most.
convert_one() {
    local file="$1" run
    run="$RUNS/$(printf '%s' "$file" | md5sum | cut -c1-12)"
    mkdir -p "$run/state"
    printf '%s\n' "$file" > "$run/file"
    local status=0
    RIVIZERIZ_STATE_DIR="$run/state" timeout 600 "$RTFBENCH" --out "$run/out" --password test "$file" \
        > "$run/log" 2>&1 || status=$?
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$run/log"; then
        echo "sanitizer report: $file (log: $run/log)"
    elif [[ $status -ge 124 ]]; then
        echo "did not finish (status $status): $file (log: $run/log)"
    fi
}
export -f convert_one
report="$work/report.txt"
printf '%s\n' "${files[@]}" | xargs -d '\n' -P 3 -I{} bash -c 'convert_one "$1"' _ {} | tee "$report"
echo "${#files[@]} files converted, $(wc -l < "$report") with a finding"
[[ ! -s "$report" ]]
