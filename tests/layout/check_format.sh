#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it under .clang-format, and
# lists the files. To mend: clang-format -i <file> (the version the setup script installs).
set -u
root=${1:-.}
cd "$root" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
bad=()
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h' \
      'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h'
  else
    find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
files=()
while IFS= read -r -d '' f; do [ -f "$f" ] && files+=("$f"); done < <(list_sources)
# One run over every file: clang-format names each file that differs in its warnings.
if [ ${#files[@]} -gt 0 ] && ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  mapfile -t bad < <(printf '%s\n' "$out" | grep -oE '^[^:[:space:]]+\.(cpp|h):' | sed 's/:$//' | sort -u)
  [ ${#bad[@]} -gt 0 ] || bad=("(clang-format failed: $out)")
fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not formatted with clang-format (clang-format -i mends them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: ok"
