#!/usr/bin/env bash
# build.sh <preset> [extra cmake -D options...]: configure (once) and build one preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}; shift || true
extra=("$@")
[ "${CI:-}" = "true" ] && extra+=(-DDVK_WERROR=ON)
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset" -- -k 0
