// links: dvk_ui
// Opening an order of 500 positions in an order window, from reading the file until the window
// is shown and painted: the positions of the demo order 1412/25 repeated (whole positions with
// their sashes, complects, items and material rows), over the demo catalog, offscreen. The
// list reads its rows from the order as they are drawn, so the cost is the file, the column
// sizing and the first page of rows, not all 500.
//
//   build/.../bench/order_form_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>

#include "app/app_context.h"
#include "catalog/config/key_store.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/order_form.h"

namespace dvk {
namespace {

constexpr int kPositions = 500;

QApplication& App() {
    static int argc = 1;
    static char name[] = "order_form_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Fixture {
    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    KeyStore keys{folder.Path() / "config"};
    AppContext ctx{prompt, clock, keys};
    std::filesystem::path file = folder.Path() / "big.dfo370";

    Fixture() {
        ctx.setup = std::make_unique<TdvkSetup>(ctx.paths, keys, prompt);
        ctx.workspace = std::make_unique<Workspace>(test::DemoCatalog(), prompt, clock);
        TdvkOrder demo(*ctx.workspace);
        if (!demo.LoadFromFile(test::DemoDir("demo-orders") / "1412_25.dfo370"))
            throw Error("demo order not read");
        TdvkOrder big(*ctx.workspace);
        static_cast<OrderFields&>(big) = demo;
        for (int i = 0; i < kPositions; ++i) {
            TdvkConstruction& p = big.Add();
            p.AssignFrom(demo.Items(i % demo.Count()));
            p.PosNo = std::to_string(i + 1);
        }
        if (!big.SaveToFile(file)) throw Error("order not written");
    }
};

void OpenLargeOrder(benchmark::State& state) {
    App();
    Fixture f;
    for (auto _ : state) {
        auto form = std::make_unique<TOrderForm>(f.ctx, OrderEditors{});
        if (!form->LoadOrder(QString::fromStdString(f.file.string())))
            state.SkipWithError("order not loaded");
        form->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->List()->viewport()->grab());
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["positions"] = kPositions;
}
BENCHMARK(OpenLargeOrder)->Unit(benchmark::kMillisecond);

// The file alone, for the share of the window in the figure above.
void ReadLargeOrderFile(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        TdvkOrder order(*f.ctx.workspace);
        if (!order.LoadFromFile(f.file)) state.SkipWithError("order not loaded");
        benchmark::DoNotOptimize(order.Count());
    }
}
BENCHMARK(ReadLargeOrderFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
