// links: dvk_catalog
// Import of a 100 000-row table into the prepared store (CSV and Paradox), and the lookups
// the engine runs for every rule on a table of that size (filter by element, key search).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/database_core.h"
#include "catalog/store/filter_guard.h"
#include "catalog/store/store_seal.h"
#include "catalog/store/write_transaction.h"
#include "support/table_files.h"

namespace dvk {
namespace {

constexpr int kRows = 100000;

const std::vector<FieldDef> kArtFields = {{"ID", FieldType::Text, 30},
                                          {"CatalogID", FieldType::Text, 30},
                                          {"Key", FieldType::AutoInc, 0},
                                          {"FalzLuft", FieldType::Int16, 0},
                                          {"DornMassMin", FieldType::Decimal, 2},
                                          {"DornMassMax", FieldType::Decimal, 2},
                                          {"FFBMin", FieldType::Int16, 0},
                                          {"FFBMax", FieldType::Int16, 0},
                                          {"Color", FieldType::Text, 10},
                                          {"Direct", FieldType::Int16, 0}};

// 2 000 elements with 50 articles each, as a large vendor's FrnArt.DB holds them.
std::vector<FieldValue> ArtRow(int i) {
    return {"E" + std::to_string(i / 50),
            "Артикул-" + std::to_string(i),
            i + 1,
            12 + i % 3,
            35.0,
            37.5 + i % 10,
            300 + i % 700,
            2000,
            i % 4 ? "W" : "",
            3};
}

test::TempFolder& CsvFolder() {
    static test::TempFolder dir;
    static const bool written = [] {
        std::vector<std::string> lines = {
            "ID,CatalogID,Key,FalzLuft,DornMassMin,DornMassMax,FFBMin,FFBMax,Color,Direct"};
        for (int i = 0; i < kRows; ++i) {
            std::string line;
            for (const FieldValue& v : ArtRow(i)) line += (line.empty() ? "" : ",") + v.AsString();
            lines.push_back(line);
        }
        test::WriteCsv(dir.Path() / "FrnArt.csv", lines);
        return true;
    }();
    (void)written;
    return dir;
}

test::TempFolder& ParadoxFolder() {
    static test::TempFolder dir;
    static const bool written = [] {
        std::vector<std::vector<FieldValue>> rows;
        for (int i = 0; i < kRows; ++i) rows.push_back(ArtRow(i));
        test::WriteParadox(dir.Path() / "FrnArt.DB", kArtFields, rows);
        return true;
    }();
    (void)written;
    return dir;
}

void Import(benchmark::State& state, test::TempFolder& dir) {
    const auto sources = FindSourceTables(dir.Path());
    for (auto _ : state) {
        BuildStore(sources, dir.Path() / "bench.dvkstore", NoProgress());
        state.PauseTiming();
        std::filesystem::remove(dir.Path() / "bench.dvkstore");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportCsv100k(benchmark::State& state) { Import(state, CsvFolder()); }
void BM_ImportParadox100k(benchmark::State& state) { Import(state, ParadoxFolder()); }
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportParadox100k)->Unit(benchmark::kMillisecond);

// The article choice of one rule: the element's candidates under a size and colour filter.
void BM_FilterArticlesOfElement(benchmark::State& state) {
    auto db = Database::Open(CsvFolder().Path());
    Table& art = db->OpenTable("FrnArt.DB");
    int element = 0;
    for (auto _ : state) {
        const std::string filter =
            "FFBMin <= 700 and FFBMax >= 700 and FalzLuft = 12 and DornMassMin <= 37.50 and "
            "DornMassMax >= 37.50 and ID='E" +
            std::to_string(element++ % 2000) + "' and Color = 'W' ";
        FilterGuard guard(art, filter);
        long long n = 0;
        for (bool ok = art.First(); ok; ok = art.Next()) n += art.FieldAsInteger("Key");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FilterArticlesOfElement);

void BM_FindKey(benchmark::State& state) {
    auto db = Database::Open(CsvFolder().Path());
    Table& art = db->OpenTable("FrnArt.DB");
    int i = 0;
    for (auto _ : state) {
        const int row = (i++ * 7919) % kRows;
        benchmark::DoNotOptimize(
            art.FindKey({"E" + std::to_string(row / 50), "Артикул-" + std::to_string(row)}));
    }
}
BENCHMARK(BM_FindKey);

// Opening a current store, as every run does: its seal (a CRC of the whole file) is checked.
void BM_OpenCurrentStore100k(benchmark::State& state) {
    const auto first = Database::Open(CsvFolder().Path());
    const double megabytes =
        static_cast<double>(std::filesystem::file_size(first->StoreFile())) / 1e6;
    for (auto _ : state) benchmark::DoNotOptimize(Database::Open(CsvFolder().Path()));
    state.counters["store_MB"] = megabytes;
}
BENCHMARK(BM_OpenCurrentStore100k)->Unit(benchmark::kMillisecond);

// The seal check alone: what opening and every committed write pay for it.
void BM_CheckSeal100k(benchmark::State& state) {
    const auto db = Database::Open(CsvFolder().Path());
    DatabaseCore& core = db->Core();
    for (auto _ : state) {
        core.Exec("BEGIN");
        benchmark::DoNotOptimize(CheckSeal(core));
        core.Exec("ROLLBACK");
    }
}
BENCHMARK(BM_CheckSeal100k)->Unit(benchmark::kMillisecond);

// One committed edit of a row, sealed again after the commit.
void BM_CommitOneEdit100k(benchmark::State& state) {
    const auto db = Database::Open(CsvFolder().Path());
    Table& art = db->OpenTable("FrnArt.DB");
    int i = 0;
    for (auto _ : state) {
        WriteTransaction tx(*db);
        if (!art.FindKey({"E1", "Артикул-50"})) state.SkipWithError("no row");
        art.Edit();
        art.SetField("FalzLuft", 12 + i++ % 3);
        art.Post();
        tx.Commit();
    }
}
BENCHMARK(BM_CommitOneEdit100k)->Unit(benchmark::kMillisecond);

// The same edit committed without the seal, for comparison: what the seal adds to a commit.
void BM_CommitOneEditWithoutSeal100k(benchmark::State& state) {
    const auto db = Database::Open(CsvFolder().Path());
    DatabaseCore& core = db->Core();
    int i = 0;
    for (auto _ : state) {
        core.Exec("BEGIN IMMEDIATE");
        core.Exec("UPDATE FrnArt SET FalzLuft = " + std::to_string(12 + i++ % 3) +
                  " WHERE rowid = 51");
        core.Exec("COMMIT");
    }
    core.Exec("PRAGMA user_version = 0");  // left unsealed: checked and sealed at next opening
}
BENCHMARK(BM_CommitOneEditWithoutSeal100k)->Unit(benchmark::kMillisecond);

// SQLite's full check, which an opening runs after a program ended while writing the store.
void BM_IntegrityCheck100k(benchmark::State& state) {
    const auto db = Database::Open(CsvFolder().Path());
    for (auto _ : state) db->Core().Exec("PRAGMA integrity_check");
}
BENCHMARK(BM_IntegrityCheck100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
