#!/usr/bin/env bash
# Runs the fuzzers one after another, each for the given time on the given number of
# processes:
#
#   fuzz/run.sh [SECONDS [PROCESSES [TARGET...]]]    (600 seconds, 4 processes, pdf2xml pdf)
#
# Builds them first with clang into build-fuzz/ (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer). A fuzzer starts from its seeds and its findings
# (fuzz/seeds/TARGET, fuzz/findings/TARGET) and a corpus of its own that grows from run to run
# (build-fuzz/corpus/TARGET). Every input it fails on (a sanitizer report, a crash, a leak, a
# timeout, memory exhausted) is copied into fuzz/findings/TARGET, where the regular test run
# replays it; the script then exits with 1.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
processes="${2:-4}"
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(pdf2xml pdf)

build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DRIV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j3 --target "${targets[@]/%/_fuzzer}"

export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    failed="$build/failed/$target"
    mkdir -p "$corpus" "$failed" "$top/fuzz/findings/$target"
    echo "== $target: $seconds s on $processes processes (log: $build/$target.log)"
    "$build/bin/${target}_fuzzer" -fork="$processes" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -dict="$top/fuzz/$target.dict" \
        -artifact_prefix="$failed/" "$corpus" "$top/fuzz/seeds/$target" "$top/fuzz/findings/$target" \
        > "$build/$target.log" 2>&1 || status=1
    grep -E '^#[0-9]+: ' "$build/$target.log" | tail -n 1 || true
    for input in "$failed"/*; do
        [[ -e "$input" ]] || continue
        cp -n "$input" "$top/fuzz/findings/$target/"
        echo "failed on: fuzz/findings/$target/$(basename "$input")"
        status=1
    done
    rm -f "$failed"/*
done
exit "$status"
