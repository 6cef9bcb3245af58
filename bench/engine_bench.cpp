// links: dvk_engine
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
//   build/.../bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/store/database_core.h"
#include "engine/sash_fittings.h"
#include "engine/side_attributes.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

constexpr int kComplects = 5000;
constexpr int kArtRows = 100000;
constexpr int kElements = 5000;  // synthetic elements, 20 articles each

// Appends rows to a copied demo CSV, each row given as field -> value, in the file's header order.
class CsvAppender {
public:
    explicit CsvAppender(const fs::path& file) : out_(file, std::ios::app) {
        std::ifstream in(file);
        std::string header;
        std::getline(in, header);
        if (!header.empty() && header.back() == '\r') header.pop_back();
        std::stringstream ss(header);
        for (std::string f; std::getline(ss, f, ',');) fields_.push_back(f);
    }
    void Row(const std::map<std::string, std::string>& values) {
        std::string line;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (i) line += ',';
            const auto it = values.find(fields_[i]);
            if (it != values.end()) line += it->second;
        }
        out_ << line << "\r\n";
    }

private:
    std::ofstream out_;
    std::vector<std::string> fields_;
};

std::string Code(const char* prefix, int n, int width) {
    std::string digits = std::to_string(n);
    return prefix +
           std::string(width > static_cast<int>(digits.size()) ? width - digits.size() : 0, '0') +
           digits;
}

// A vendor-sized catalog: the demo tables plus synthetic complects, rules, elements,
// articles, strike plates, covers and accessories whose codes interleave with the demo codes.
void WriteLargeCatalog(const fs::path& to) {
    test::CopyDemoCatalog(to);
    unsigned seed = 12345;
    const auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const auto element = [](int i) { return Code("E1", i, 4); };  // E10000 ... E14999
    const auto article = [](int i) { return Code("LQ5", i, 5); };

    CsvAppender comp(to / "FrnComp.csv"), side(to / "FrnSide.csv"), set(to / "FrnSet.csv");
    CsvAppender item(to / "FrnItem.csv"), art(to / "FrnArt.csv"), cat(to / "Catalog.csv");
    CsvAppender schl(to / "FrnSchl.csv"), dop(to / "FrnDop.csv"), abd(to / "FrnAbd.csv");
    CsvAppender prop(to / "FrnProp.csv"), itoi(to / "FrnItoI.csv");

    const int synthComplects = kComplects - 37;  // the demo has 37
    int key = 1000;
    for (int c = 0; c < synthComplects; ++c) {
        const std::string code = Code("LQ-S", c, 4);
        comp.Row({{"ID", code},
                  {"Group", "10"},
                  {"Name", "Комплект " + code},
                  {"Direct", std::to_string(1 + c % 2)},
                  {"TFlugelAvailable", "1"},
                  {"Use", "1"},
                  {"CommonGrp", "1200"},
                  {"Image", "1"}});
        for (int s = 1; s <= 4; ++s)
            side.Row({{"ID", code},
                      {"Side", std::to_string(s)},
                      {"MaxSize", "3000"},
                      {"MaxAngle", "180"},
                      {"Handled", s == 3 ? "1" : "0"}});
        for (int r = 0; r < 20; ++r)
            set.Row({{"ID", code},
                     {"Item", element(rnd(kElements))},
                     {"Key", std::to_string(++key)},
                     {"Number", "1"},
                     {"Condition", std::to_string(rnd(3))},
                     {"FFBMax", "2400"},
                     {"ColorCondition", std::to_string(rnd(4))},
                     {"ItemSideNo", std::to_string(rnd(5))}});
    }
    for (int e = 0; e < kElements; ++e) {
        item.Row({{"ID", element(e)},
                  {"Name", "Элемент " + element(e)},
                  {"HasDornMass", e % 2 ? "1" : "0"},
                  {"HasColor", e % 3 ? "0" : "1"},
                  {"CommonGrp", e % 7 ? "1200" : "1201"}});
        if (e % 20 == 0)
            itoi.Row({{"ID", element(e)}, {"Item", element((e + 1) % kElements)}, {"Number", "2"}});
    }
    const int synthArts = kArtRows - 157;  // the demo has 157
    for (int a = 0; a < synthArts; ++a) {
        const int e = a % kElements, band = a / kElements;
        art.Row({{"ID", element(e)},
                 {"CatalogID", article(a % 20000)},
                 {"Key", std::to_string(++key)},
                 {"DornMassMin", band % 2 ? "7.5" : "15"},
                 {"DornMassMax", band % 2 ? "7.5" : "15"},
                 {"FFBMin", std::to_string(300 + band * 100)},
                 {"FFBMax", std::to_string(399 + band * 100)},
                 {"FFHMin", std::to_string(300 + band * 100)},
                 {"FFHMax", std::to_string(399 + band * 100)},
                 {"Color", band % 3 ? "WHT" : ""},
                 {"Direct", "3"}});
    }
    for (int a = 0; a < 20000; ++a) {
        cat.Row({{"ID", article(a)},
                 {"Group", "200"},
                 {"Name", "Изделие " + article(a)},
                 {"Unit", "шт"},
                 {"Price", "1.5"},
                 {"Currency", "2"}});
        schl.Row({{"CatalogID", article(a)},
                  {"Item", element(rnd(kElements))},
                  {"Key", std::to_string(++key)},
                  {"Number", "1"}});
        dop.Row({{"CatalogID", article(a)},
                 {"AccessoryID", article(rnd(20000))},
                 {"Key", std::to_string(++key)},
                 {"Number", "2"}});
        if (a % 2 == 0)
            abd.Row({{"CatalogID", article(a)},
                     {"Color", a % 4 ? "WHT" : ""},
                     {"AccessoryID", article(rnd(20000))},
                     {"Number", "1"}});
    }
    for (int p = 0; p < 2000; ++p)
        prop.Row({{"ID", std::to_string(100 + p % 90)}, {"PropKey", std::to_string(1000 + p / 5)}});
}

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
            WriteLargeCatalog(set->folder.Path());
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
}

const bool registered = (Register(), true);

}  // namespace
}  // namespace dvk
