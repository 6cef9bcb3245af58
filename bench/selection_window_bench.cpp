// links: dvk_ui
// A selection of 200 orders: the positions of the three demo orders saved again under 200
// order numbers, gathered into a selection and its material list built and priced over the
// demo catalog, as the selection window does when it lists, prints or exports the material;
// the window's material list (the export's gathering and the articles' names) and its refresh
// over the same 200 order files. Each order file is read once per run of its items.
//
//   build/.../bench/selection_window_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <memory>

#include "catalog/lookup/articles.h"
#include "catalog/lookup/currency.h"
#include "catalog/workspace.h"
#include "common/batch_prompt.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "exports/export_materials.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/selection_building.h"

namespace dvk {
namespace {

constexpr int kOrders = 200;

struct Fixture {
    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    std::unique_ptr<Workspace> ws;
    std::vector<std::string> files;

    Fixture() {
        ws = std::make_unique<Workspace>(test::DemoCatalog(), prompt, clock);
        const auto demos = test::DemoFiles(".dfo370");
        for (int i = 0; i < kOrders; ++i) {
            TdvkOrder order(*ws);
            if (!order.LoadFromFile(demos.at(i % demos.size()))) throw Error("demo order");
            order.OrderNo = std::to_string(1000 + i);
            const auto file = folder.Path() / (order.OrderNo + ".dfo370");
            if (!order.SaveToFile(file)) throw Error("order not written");
            files.push_back(file.string());
        }
    }
};

void BuildSelectionMaterial(benchmark::State& state) {
    Fixture f;
    int items = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        TdvkOrderSelection selection(f.prompt, f.clock, f.folder.Str());
        // As a new selection window starts: the catalog's rates, its first currency.
        LoadRates(f.ws->catalog, selection.Currencies);
        selection.CurCurrency = selection.Currencies.at(0).ID;
        AddOrderFiles(selection, f.files);
        SetPricingContext(*f.ws, selection);
        WorkspacePrices prices(*f.ws);
        TdvkMatList list;
        selection.CollectMaterials(&list, prices);
        ClearPricingContext(*f.ws);
        items = selection.Count();
        rows = list.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["orders"] = kOrders;
    state.counters["items"] = items;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BuildSelectionMaterial)->Unit(benchmark::kMillisecond);

// The saved selection of 200 orders as the window holds it.
std::unique_ptr<TdvkOrderSelection> GatheredSelection(Fixture& f) {
    auto selection = std::make_unique<TdvkOrderSelection>(f.prompt, f.clock, f.folder.Str());
    LoadRates(f.ws->catalog, selection->Currencies);
    selection->CurCurrency = selection->Currencies.at(0).ID;
    AddOrderFiles(*selection, f.files);
    return selection;
}

// The window's "Список материалов...": the export's gathering, then the article's name and
// unit for every row of the list.
void ListSelectionMaterial(benchmark::State& state) {
    Fixture f;
    const auto selection = GatheredSelection(f);
    std::size_t rows = 0;
    for (auto _ : state) {
        const TdvkMatList list = CollectExportMaterials(*f.ws, ExportXmlSubject(selection.get()));
        std::size_t named = 0;
        for (const auto& row : list)
            named += GetArticleInfo(f.ws->catalog, row->ID, true).Name.size();
        rows = list.size();
        benchmark::DoNotOptimize(named);
    }
    state.counters["orders"] = kOrders;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ListSelectionMaterial)->Unit(benchmark::kMillisecond);

// The window's "Обновить данные": every order file read again, its failures kept for one list.
void RefreshSelection(benchmark::State& state) {
    Fixture f;
    const auto selection = GatheredSelection(f);
    for (auto _ : state) {
        BatchPrompt batch(f.prompt);
        const RefreshOutcome outcome = selection->Refresh(true, NoProgress(), &batch);
        benchmark::DoNotOptimize(outcome.changed);
    }
    state.counters["orders"] = kOrders;
    state.counters["items"] = selection->Count();
}
BENCHMARK(RefreshSelection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
