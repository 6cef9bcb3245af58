// links: dvk_reports
// The positions sheet of a 50-position order printed to PDF, as "Печать" into a file does
// it: the provider attached to the order, the bundled positions sheet template read, every
// position with its sketch laid out, the pages painted into a PDF file. The positions are
// those of the demo order 1412/25 repeated, over the demo catalog, offscreen. The user waits
// for this; it should stay below 2 s.
//
//   nice build/release/bench/report_pdf_bench --benchmark_repetitions=5 \
//       --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <memory>

#include "catalog/workspace.h"
#include "common/error.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "draw/offscreen_gui_app.h"
#include "reports/report_export.h"
#include "reports/report_provider.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

constexpr int kPositions = 50;

struct Fixture {
    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    Workspace ws{test::DemoCatalog(), prompt, clock};
    TdvkOrder order{ws};
    std::string templateFile = std::string(DVK_SOURCE_DIR) + "/data/reports/order_positions.xml";
    std::string pdf = (folder.Path() / "spec.pdf").string();

    Fixture() {
        TdvkOrder demo(ws);
        if (!demo.LoadFromFile(test::DemoDir("demo-orders") / "1412_25.dfo370"))
            throw Error("demo order not read");
        static_cast<OrderFields&>(order) = demo;
        for (int i = 0; i < kPositions; ++i) {
            TdvkConstruction& p = order.Add();
            p.AssignFrom(demo.Items(i % demo.Count()));
            p.PosNo = std::to_string(i + 1);
            p.Active = true;
        }
    }
};

void OrderPositionsToPdf(benchmark::State& state) {
    static const OffscreenGuiApp app;  // text is measured and painted with fonts
    Fixture f;
    TDM_Report provider(f.ws, ReportFirmData{.Name = "ООО «Фурнитура»", .Phone1 = "123-45-67"});
    size_t pages = 0;
    for (auto _ : state) {
        const ReportDocument doc = PrepareReport(provider, &f.order, f.templateFile);
        benchmark::DoNotOptimize(ExportReport(doc, f.pdf));
        pages = doc.Pages.size();
    }
    state.counters["positions"] = kPositions;
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(OrderPositionsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
