// links: dvk_engine dvk_documents
// Expansion of whole sashes, the work behind every change in the fittings dialog: a
// tilt-and-turn single sash, a stulp pair (main sash first, then the passive one) and an
// arched sash, on the demo catalog and on a large generated catalog (100 000 FrnArt rows,
// 5 000 complects, the demo rows among them). Each runs against the prepared store as the
// program opens it and against an in-memory SQLite copy of the same store (same statements,
// no file). Repeated expansions of one sash are served almost entirely from the rows and
// lookup answers the tables keep inside read transactions, that is from an in-memory index of
// the rows the sash needs; the "fresh" variants drop what was kept before every expansion
// (prepared statements stay), so they pay every query to the store as a sash of a complect
// not expanded before does. ExpandFirst is the first expansion after the catalog is opened:
// fresh, and every statement prepared for the first time. Times are per sash ("per_sash").
//
// ExpandOrder is what `dorvani-cli expand` does after loading an order: the 260 positions of
// bench/large_order.h applied again under the order's pricing, through the same engine call
// the command makes. "first" opens the catalog anew before each run (not timed), as the
// command does; "again" runs over the rows the previous run left kept. Times are per order.
//
//   build/.../bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/store/database_core.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "engine/sash_fittings.h"
#include "engine/side_attributes.h"
#include "engine/stored_choices.h"
#include "large_catalog.h"
#include "large_order.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

// The whole store as an in-memory SQLite database: no file, no mapping, the same rows and indexes.
std::unique_ptr<Catalog> InMemoryCopy(const fs::path& storeFile) {
    auto db = Database::OpenStoreFile(storeFile);
    std::ifstream in(storeFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    const int rc = sqlite3_deserialize(
        db->Core().Handle(), "main", buffer, static_cast<sqlite3_int64>(bytes.size()),
        static_cast<sqlite3_int64>(bytes.size()),
        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) std::abort();
    return std::make_unique<Catalog>(std::move(db));
}

struct CatalogSet {
    test::TempFolder folder;  // on the disk the store would live on
    std::unique_ptr<Catalog> store;
    std::unique_ptr<Catalog> memory;
};

CatalogSet& Catalogs(bool large) {
    static std::map<bool, std::unique_ptr<CatalogSet>> sets;
    auto& set = sets[large];
    if (!set) {
        set = std::make_unique<CatalogSet>();
        if (large)
            bench::WriteLargeCatalog(set->folder.Path());
        else
            test::CopyDemoCatalog(set->folder.Path());
        set->store = Catalog::Open(set->folder.Path());
        set->memory = InMemoryCopy(set->store->Db().StoreFile());
    }
    return *set;
}

// A position of the demo system 1201 in white, with strike plates PVC13, rebate 101.
struct Scenario {
    TdvkConstruction pos;
    std::vector<TdvkFlugel*> order;  // sashes in the order they are expanded
};

void Choose(TdvkFlugel& sash, const std::string& main, const std::string& hinge) {
    sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    TdvkFurnComp& c = *sash.FurnComp;
    c.FurnSys = "1201";
    c.ProfSys = "PVC13";
    c.Color = "WHT";
    c.MainComplect = main;
    c.HandleComplect = "LQ-HW";
    c.HingeComplect = hinge;
    c.Properties = {"0=12", "0=21", "0=32", "1=41"};
}

std::unique_ptr<Scenario> MakeScenario(int kind, Catalog& catalog) {
    auto s = std::make_unique<Scenario>();
    TdvkConstruction& pos = s->pos;
    switch (kind) {
        case 0:  // tilt-and-turn 700 x 1400
            pos.BuildContour({.Width = 700, .Height = 1400}, 202);
            Choose(*pos.Flugel1, "LQ-DK-L", "LQ-HG-100");
            s->order = {pos.Flugel1.get()};
            break;
        case 1:  // stulp pair 600 + 600 x 1600, left sash main
            pos.BuildContour({.Width = 1200,
                              .Height = 1600,
                              .Kind = ShapeKind::TwoLeftMain,
                              .HX = 600,
                              .HY = 600},
                             202);
            Choose(*pos.Flugel1, "LQ-SM-L", "LQ-HG-100");
            Choose(*pos.Flugel2, "LQ-SP-D-R", "LQ-HG-100");
            pos.Flugel2->FurnComp->HandleComplect.clear();
            s->order = {pos.Flugel1.get(), pos.Flugel2.get()};
            break;
        default:  // tilt-and-turn arch 1000 x 1500, rise 300
            pos.BuildContour({.Width = 1000,
                              .Height = 1500,
                              .Kind = ShapeKind::Arch,
                              .HX = 300,
                              .R1 = 566.7f,
                              .R2 = 566.7f},
                             202);
            Choose(*pos.Flugel1, "LQ-DKA-L", "LQ-HG-100");
            s->order = {pos.Flugel1.get()};
            break;
    }
    pos.FalzType = 101;
    pos.FlugelType = 402;
    pos.StulpType = 301;
    pos.ProfWidth = 70;
    pos.ProfThickness = 68;
    CatalogLookups lookups(catalog);
    for (TdvkFlugel* sash : s->order) ApplySideAttributes(*sash, lookups);
    return s;
}

const char* kScenarioNames[] = {"tilt_turn", "stulp_pair", "arch"};

// How a repeated expansion finds the store: with the rows kept by the previous ones, or with
// none kept (as after a change of the store by another connection).
enum class Kept { Rows, None };

void BM_Expand(benchmark::State& state, bool large, int scenario, bool inMemory, Kept kept) {
    CatalogSet& set = Catalogs(large);
    Catalog& catalog = inMemory ? *set.memory : *set.store;
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    Workspace ws(catalog, prompt, clock);
    const ProfileColors colors{"WHT", "WHT"};
    auto s = MakeScenario(scenario, catalog);
    for (TdvkFlugel* sash : s->order)
        RebuildItems(ws, *sash->FurnComp, colors);  // must expand cleanly
    for (auto _ : state) {
        if (kept == Kept::None) {
            state.PauseTiming();
            catalog.Db().Core().ForgetKeptReads();
            state.ResumeTiming();
        }
        for (TdvkFlugel* sash : s->order) RebuildItems(ws, *sash->FurnComp, colors);
    }
    size_t items = 0;
    for (TdvkFlugel* sash : s->order) items += sash->FurnComp->Items.size();
    state.counters["items"] = static_cast<double>(items);
    state.counters["per_sash"] = benchmark::Counter(
        static_cast<double>(s->order.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first expansion after the catalog is opened: no row or filter of the store is known yet.
void BM_ExpandCold(benchmark::State& state, bool large, int scenario) {
    CatalogSet& set = Catalogs(large);
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    const ProfileColors colors{"WHT", "WHT"};
    std::unique_ptr<Catalog> catalog;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Scenario> s;
    size_t sashes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        ws.reset();
        catalog = Catalog::Open(set.folder.Path());
        ws = std::make_unique<Workspace>(*catalog, prompt, clock);
        s = MakeScenario(scenario, *catalog);
        sashes = s->order.size();
        state.ResumeTiming();
        for (TdvkFlugel* sash : s->order) RebuildItems(*ws, *sash->FurnComp, colors);
    }
    state.counters["per_sash"] = benchmark::Counter(
        static_cast<double>(sashes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The command's work after loading: the pricing context, then every position applied again.
void ExpandWholeOrder(Workspace& ws, TdvkOrder& order) {
    SetPricingContext(ws, order);
    WorkspacePrices prices(ws);
    const ProfileColors colors{order.OuterProfColor, order.InnerProfColor};
    std::vector<TdvkConstruction*> positions;
    for (int i = 0; i < order.Count(); ++i) positions.push_back(&order.Items(i));
    const bool ok = ReapplyStoredChoices(
        ws, positions, colors, prices, [](TdvkConstruction&, const std::optional<std::string>&) {});
    if (!ok) std::abort();  // every position of the order expands
}

void BM_ExpandOrder(benchmark::State& state, bool large, bool reopen) {
    CatalogSet& set = Catalogs(large);
    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    auto order = bench::MakeLargeOrder(prompt, clock);
    std::unique_ptr<Catalog> reopened;
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>(*set.store, prompt, clock);
    ExpandWholeOrder(*ws, *order);
    for (auto _ : state) {
        if (reopen) {
            state.PauseTiming();
            ws.reset();
            reopened = Catalog::Open(set.folder.Path());
            ws = std::make_unique<Workspace>(*reopened, prompt, clock);
            state.ResumeTiming();
        }
        ExpandWholeOrder(*ws, *order);
    }
    state.counters["positions"] = order->Count();
}

void Register() {
    for (bool large : {false, true})
        for (int scenario = 0; scenario < 3; ++scenario)
            for (Kept kept : {Kept::Rows, Kept::None})
                for (bool memory : {false, true}) {
                    const std::string name = std::string("Expand/") + (large ? "large" : "demo") +
                                             "/" + kScenarioNames[scenario] + "/" +
                                             (memory ? "memory" : "store") +
                                             (kept == Kept::None ? "/fresh" : "");
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                        BM_Expand(st, large, scenario, memory, kept);
                    })->Unit(benchmark::kMicrosecond);
                }
    for (bool large : {false, true})
        for (int scenario = 0; scenario < 3; ++scenario) {
            const std::string name = std::string("ExpandFirst/") + (large ? "large" : "demo") +
                                     "/" + kScenarioNames[scenario] + "/store";
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                BM_ExpandCold(st, large, scenario);
            })->Unit(benchmark::kMicrosecond);
        }
    for (bool large : {false, true})
        for (bool reopen : {true, false}) {
            const std::string name = std::string("ExpandOrder/") + (large ? "large" : "demo") +
                                     "/260/" + (reopen ? "first" : "again");
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                BM_ExpandOrder(st, large, reopen);
            })->Unit(benchmark::kMillisecond);
        }
}

const bool registered = (Register(), true);

}  // namespace
}  // namespace dvk
