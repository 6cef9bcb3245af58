#!/usr/bin/env bash
# prop_dlg_screenshots.sh <build folder>: pictures of the order properties (every page) and
# of the new-position dialog under a virtual X screen with a window manager, into
# test-artifacts/ (to look at; not compared with anything).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
out="$root/test-artifacts"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  openbox & wm=$!
  sleep 1
  for t in order_prop_dlg_qtest simple_pos_prop_dlg_qtest; do
    DVK_SCREENSHOT_DIR="$1" QT_QPA_PLATFORM=xcb "$2/tests/ui/$t" screenshots
  done
  kill $wm' _ "$out" "$build"
ls "$out"/order-prop-*.png "$out"/new-position-*.png
