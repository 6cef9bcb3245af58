// links: dvk_exports
// The supplier request of a selection over 200 orders: every order file read, the included
// positions' material rows merged, sorted and repriced, each article looked up for its
// manufacturer's numbers and name, the document built and saved. The orders are the demo
// orders copied (five positions each at most), over the demo catalog. Target: under a second.
//
//   build/.../bench/export_xml_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <memory>

#include "catalog/paths.h"
#include "catalog/workspace.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "documents/selection.h"
#include "exports/xml_request.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

constexpr int kOrders = 200;
constexpr int kPositionsPerOrder = 5;

struct Fixture {
    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 13)};
    Workspace ws{test::DemoCatalog(), prompt, clock};
    std::unique_ptr<TdvkOrderSelection> selection;
    int items = 0;

    Fixture() {
        const auto orders = folder.Path() / "Orders";
        std::filesystem::create_directories(orders);
        selection = std::make_unique<TdvkOrderSelection>(prompt, clock, orders.string());
        const auto demos = test::DemoFiles(".dfo370");
        for (int i = 0; i < kOrders; ++i) {
            TdvkOrder order(ws);
            if (!order.LoadFromFile(demos[i % demos.size()])) throw Error("demo order not read");
            if (i == 0) {
                selection->Currencies = order.Currencies;
                selection->CurCurrency = order.CurCurrency;
            }
            order.OrderNo = std::to_string(1000 + i);
            const std::string name = "o" + std::to_string(i) + ".dfo370";
            if (!order.SaveToFile(orders / name)) throw Error("order not written");
            for (int p = 0; p < order.Count() && p < kPositionsPerOrder; ++p) {
                TdvkOrderSelectionItem& item = selection->Add();
                item.OrderNo = order.OrderNo;
                item.PosNo = order.Items(p).PosNo;
                item.OrderFile = ToStoredPath(orders.string(), (orders / name).string());
                ++items;
            }
        }
    }
};

void ExportSelectionOf200Orders(benchmark::State& state) {
    Fixture f;
    const XmlRequestHeader header{"7701", "ООО Окна", 5, MakeDate(2026, 12, 13), "", ""};
    const auto file = f.folder.Path() / "Export" / "Z77010005.xml";
    for (auto _ : state) WriteXmlRequestFile(f.ws, f.selection.get(), header, file);
    state.counters["orders"] = kOrders;
    state.counters["items"] = f.items;
}
BENCHMARK(ExportSelectionOf200Orders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
