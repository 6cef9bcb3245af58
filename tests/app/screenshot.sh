#!/usr/bin/env bash
# screenshot.sh <build folder>: pictures of the main window under a virtual X screen, into
# test-artifacts/ (to look at; not compared with anything).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
out="$root/test-artifacts"
mkdir -p "$out"
DVK_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/app/main_form_qtest" screenshot
ls "$out"/main-window*.png
