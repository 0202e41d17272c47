#!/usr/bin/env bash
# Fresh machine to tested build: installs what is missing, builds into build/, runs every test.
# RIV_SANITIZE=ON builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/scripts/install-deps.sh"
build="$top/build"
sanitize="${RIV_SANITIZE:-OFF}"
[[ "$sanitize" == ON ]] && build="$top/build-sanitize"
cmake -S "$top" -B "$build" -DRIV_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
# The package is checked whatever the tests say; the exit status tells of both.
status=0
ctest --output-on-failure -j "$(nproc)" || status=$?
# The Debian package of the plain build; CI, whose machine is ours, installs it, tries it and
# removes it again.
if [[ "$sanitize" != ON ]]; then
  install=""
  [[ "${CI:-}" == true && $(id -u) -eq 0 ]] && install="--install"
  bash "$top/packaging/check-package.sh" "$build" $install || status=$((status == 0 ? 1 : status))
fi
exit "$status"
