#!/usr/bin/env bash
# Makes docs/main-window.png again: the main window with a few files listed, drawn by Qt's
# offscreen platform (no display needed). Builds into build/ first, like the README's commands.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake -S . -B build >/dev/null
cmake --build build -j3 --target main-window-shot fixtures >/dev/null
# The listed files, under names a user might have, in a folder of this run's own (short, so the
# names show in the list's first column).
work="$(mktemp -d "${TMPDIR:-/tmp}/pdfXXXX")"
trap 'rm -rf -- "$work"' EXIT
cp build/fixtures/three-pages.pdf "$work/Annual report.pdf"
cp build/fixtures/two-columns.pdf "$work/Newsletter.pdf"
cp build/fixtures/hello.pdf "$work/Letter.pdf"
mkdir -p docs
build/bin/main-window-shot docs/main-window.png "$work/Annual report.pdf" "$work/Newsletter.pdf" "$work/Letter.pdf"
echo "wrote docs/main-window.png"
