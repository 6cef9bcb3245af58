// links: dvk_documents dvk_test_pg
// The registry on a local PostgreSQL server whose commits wait for the disk, as a workshop's
// would: one registration (a Find and an Insert in one transaction) and reading all of
// 20 000 rows in number order, which is what the registry window loads.
//
//   build/.../bench/registry_pg_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <memory>

#include "documents/registry_pg.h"
#include "support/pg_server.h"

namespace dvk {
namespace {

constexpr int kRows = 20000;

test::PgServer& Server() {
    static test::PgServer server(test::PgServer::Options{.durable = true});
    return server;
}

RegistryRecord Row(int i) {
    RegistryRecord r;
    r.No = (i % 3 == 0 ? "ОК-" : i % 3 == 1 ? "ок-" : "W-") + std::to_string(kRows * 7 - i * 7);
    r.RegDate = MakeDate(2020 + i % 5, 1 + i % 12, 1 + i % 28);
    r.Customer = "ООО «Окна и двери " + std::to_string(i % 500) + "»";
    r.Object = "Коттедж, 2 этаж";
    r.Address = "г. Екатеринбург, ул. Строителей, д. " + std::to_string(i % 200);
    r.Phone = "+7 (343) 200-" + std::to_string(1000 + i % 9000);
    r.Cost = Money::FromUnits(1234567 + i * 10001LL);
    r.Currency = i % 3;
    r.OrderFile = "2024/Заказ " + r.No + ".ord";
    return r;
}

void BM_RegisterOneOrder(benchmark::State& state) {
    const auto store = OpenPgRegistryStore(Server().CreateDatabase(), "");
    int next = 0;
    for (auto _ : state) {
        const RegistryRecord row = Row(next++);
        store->Transact([&](RegistryTransaction& tx) {
            if (!tx.Find(row.No)) tx.Insert(row);
        });
    }
}
BENCHMARK(BM_RegisterOneOrder)->Unit(benchmark::kMillisecond);

void BM_ReadAllRowsInNumberOrder(benchmark::State& state) {
    const auto store = OpenPgRegistryStore(Server().CreateDatabase(), "");
    store->Transact([](RegistryTransaction& tx) {
        for (int i = 0; i < kRows; ++i) tx.Insert(Row(i));
    });
    for (auto _ : state) {
        const std::vector<RegistryRecord> rows = store->ReadAll();
        if (rows.size() != kRows) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ReadAllRowsInNumberOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
