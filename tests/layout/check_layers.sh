#!/usr/bin/env bash
# Keeps the layers apart: Qt only in draw, reports, app, ui and the programs;
# each core layer includes only the layers below it.
set -u
root=${1:-.}
cd "$root/src" || exit 1
fail=0
qt_free="common catalog model engine documents exports news"
for d in $qt_free cli; do
  [ -d "$d" ] || continue
  if [ "$d" = cli ]; then pat='#include *<(Qt|Q[A-Z][A-Za-z]+)'; else pat='#include *<(Qt|Q[A-Z][A-Za-z]*|q[a-z]+\.h)'; fi
  hits=$(grep -rnE "$pat" "$d" 2>/dev/null | grep -vE 'cli/sketch' || true)
  if [ -n "$hits" ]; then echo "Qt included outside the GUI layers:"; echo "$hits"; fail=1; fi
done
allowed() {
  case $1 in
    common) echo "common" ;;
    catalog) echo "common catalog" ;;
    model) echo "common catalog model" ;;
    engine) echo "common catalog model engine" ;;
    documents) echo "common catalog model engine documents" ;;
    draw) echo "common catalog model draw" ;;
    reports) echo "common catalog model engine documents draw reports" ;;
    exports) echo "common catalog model engine documents exports" ;;
    news) echo "common news" ;;
    cli) echo "common catalog model engine documents draw reports exports news cli" ;;
    *) echo "" ;;
  esac
}
for d in common catalog model engine documents draw reports exports news cli; do
  [ -d "$d" ] || continue
  ok=$(allowed "$d")
  for inc in $(grep -rhoE '#include *"[a-z]+/' "$d" 2>/dev/null | sed -E 's/.*"([a-z]+)\//\1/' | sort -u); do
    case " $ok " in *" $inc "*) ;; *) echo "Layer $d includes $inc/, which it may not use"; fail=1 ;; esac
  done
done
[ $fail -eq 0 ] && echo "layers: ok"
exit $fail
