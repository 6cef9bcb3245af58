#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
./scripts/build.sh release dorvani dorvani-cli
bin=build/release
if [ -x "$bin/dorvani" ]; then
  exec ./scripts/start-desktop.sh "$bin" "$@"
fi
exec "$bin/dorvani-cli" --help
