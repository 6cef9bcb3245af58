#!/usr/bin/env bash
# ./fuzz.sh TARGET [RUNS] [libFuzzer options...]
# Builds one fuzz target with clang, libFuzzer, AddressSanitizer and UBSan in build/fuzz and runs
# it for RUNS executions (10 000 000 unless given) over its seeds and the corpus it keeps in
# build/fuzz/corpus-TARGET, so that runs add up. Inputs that fail land in build/fuzz/crashes.
# TARGET: order_reader, selection, csv_table, paradox_table, filter, formula, news_answer.
set -euo pipefail
cd "$(dirname "$0")"
target="${1:?цель не указана: order_reader, selection, csv_table, paradox_table, filter, formula, news_answer}"
runs="${2:-10000000}"
shift $(( $# < 2 ? $# : 2 ))
case "$target" in
  order_reader|selection|filter|formula|news_answer) max_len=4096 ;;
  csv_table) max_len=8192 ;;
  paradox_table) max_len=16384 ;;  # a table's header and blocks at the smallest block size
  *) echo "Неизвестная цель: $target" >&2; exit 2 ;;
esac
./scripts/setup-deps.sh clang
if [ ! -f build/fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDVK_FUZZ=ON -DDVK_BUILD_GUI=OFF -DDVK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build/fuzz --target "${target}_fuzz" "${target}_fuzz_seeds"
out="$PWD/build/fuzz"
mkdir -p "$out/seeds-$target" "$out/corpus-$target" "$out/crashes"
"$out/tests/fuzz/${target}_fuzz_seeds" "$out/seeds-$target"
cd "$out/crashes"
exec "$out/tests/fuzz/${target}_fuzz" -max_len="$max_len" -runs="$runs" -timeout=10 \
  -print_final_stats=1 "$@" "$out/corpus-$target" "$out/seeds-$target"
