#!/usr/bin/env bash
# build.sh <preset> [targets...]: configure (once) and build one preset, all of it or the
# named targets only.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
extra=()
[ "${CI:-}" = "true" ] && extra+=(-DDVK_WERROR=ON)
cmake --preset "$preset" "${extra[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" "${targets[@]}"
