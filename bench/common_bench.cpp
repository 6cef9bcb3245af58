// links: dvk_common
// Writing and reading back a document-sized stream of mixed values: the work every order
// save, load and object copy does.
#include <benchmark/benchmark.h>

#include "common/value_codec.h"

namespace dvk {
namespace {

// Counted in single values: each loop pass writes eight, so stepping i by 8 gives 12 500 passes
// and 100 000 values, the count SetItemsProcessed reports.
constexpr int kValues = 100000;

void WriteMixed(TSpecStream& s) {
    for (int i = 0; i < kValues; i += 8) {
        WriteString(s, "Поворотно-откидная фурнитура");
        WriteInt(s, i);
        WriteFloat(s, 1234.5f);
        WriteMoney(s, Money::FromUnits(123456));
        WriteDateTime(s, DateTime{45000.5});
        WriteBool(s, i % 2 == 0);
        WriteByte(s, static_cast<uint8_t>(i));
        WriteStrings(s, {"1=12", "2=7"});
    }
}

// Must read the eight kinds in exactly the order WriteMixed wrote them, since each Read takes the
// next value at the stream's current position.
void ReadMixed(TSpecStream& s) {
    for (int i = 0; i < kValues; i += 8) {
        benchmark::DoNotOptimize(ReadString(s));
        benchmark::DoNotOptimize(ReadInt(s));
        benchmark::DoNotOptimize(ReadFloat(s));
        benchmark::DoNotOptimize(ReadMoney(s));
        benchmark::DoNotOptimize(ReadDateTime(s));
        benchmark::DoNotOptimize(ReadBool(s));
        benchmark::DoNotOptimize(ReadByte(s));
        benchmark::DoNotOptimize(ReadStrings(s));
    }
}

void BM_WriteMixedValues(benchmark::State& state) {
    for (auto _ : state) {
        TSpecStream s;
        WriteMixed(s);
        // Touching the buffer keeps the writes from being optimised away.
        benchmark::DoNotOptimize(s.Bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_WriteMixedValues)->Unit(benchmark::kMillisecond);

void BM_ReadMixedValues(benchmark::State& state) {
    TSpecStream s;
    WriteMixed(s);
    for (auto _ : state) {
        // Rewinds so every iteration reads the same bytes written once, outside the timed loop;
        // without it the second pass would start at the end.
        s.Seek(0);
        ReadMixed(s);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ReadMixedValues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
