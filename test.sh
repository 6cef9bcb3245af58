#!/usr/bin/env bash
# Installs what is missing, builds with the tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
./scripts/build.sh dev
cd build/dev
ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
