// links: dvk_documents dvk_engine dvk_draw
// The fittings dialog and the order window as the user feels them, per position of the demo
// orders (data/demo-orders):
//   Preview   one preview of the fittings dialog: a stream backup of the working copy,
//             PreviewComplect with both sashes' complect codes, and the sketch drawn into an
//             image the size of the dialog's picture; on the demo catalog and on the large
//             generated one (large_catalog.h), with the store read outside any transaction
//             (as a dialog calling the model does) and inside one ("/txn").
//   Sketch    the sketch of one position repainted into a 400 x 400 image.
//   Recalc    500 positions (the demo orders' positions repeated) repriced as the order window
//             does it: a stream backup of each position, then RecalcPrice; outside any read
//             transaction and inside one ("/txn").
// A frame at 60 Hz is 16 ms: Preview and Sketch should stay below it; Recalc below 1 s.
//
//   build/release/bench/preview_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/store/read_transaction.h"
#include "catalog/workspace.h"
#include "common/memory_stream.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "draw/construction_draw.h"
#include "engine/complect_assign.h"
#include "large_catalog.h"
#include "model/catalog_lookups.h"
#include "support/recording_prompt.h"

namespace dvk {
namespace {

constexpr int kRecalcPositions = 500;
const QSize kDialogPicture(360, 440);  // the picture beside the fittings dialog's lists
const QSize kSketchImage(400, 400);

// Text in the sketches needs fonts, which need a GUI application; offscreen needs no display.
void EnsureGuiApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "preview_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

Catalog& LargeCatalog() {
    static test::TempFolder folder;
    static std::unique_ptr<Catalog> catalog = [] {
        bench::WriteLargeCatalog(folder.Path());
        return Catalog::Open(folder.Path());
    }();
    return *catalog;
}

Catalog& BenchCatalog(bool large) { return large ? LargeCatalog() : test::DemoCatalog(); }

// Every demo order, loaded once over the catalog it is priced with.
struct DemoOrders {
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2025, 4, 1)};
    std::unique_ptr<Workspace> ws;
    std::vector<std::unique_ptr<TdvkOrder>> orders;
};

DemoOrders& Orders(bool large) {
    static std::map<bool, std::unique_ptr<DemoOrders>> loaded;
    auto& set = loaded[large];
    if (!set) {
        set = std::make_unique<DemoOrders>();
        set->ws = std::make_unique<Workspace>(BenchCatalog(large), set->prompt, set->clock);
        for (const auto& file : test::DemoFiles(".dfo370")) {
            auto order = std::make_unique<TdvkOrder>(*set->ws);
            if (!order->LoadFromFile(file)) std::abort();
            set->orders.push_back(std::move(order));
        }
    }
    return *set;
}

struct PositionRef {
    size_t order;
    int index;
    std::string name;
};

std::vector<PositionRef> DemoPositions() {
    std::vector<PositionRef> out;
    const auto files = test::DemoFiles(".dfo370");
    DemoOrders& demo = Orders(false);
    for (size_t o = 0; o < demo.orders.size(); ++o)
        for (int i = 0; i < demo.orders[o]->Count(); ++i)
            out.push_back({o, i, files[o].stem().string() + "/" + demo.orders[o]->Items(i).PosNo});
    return out;
}

ComplectCodes StoredCodes(const TdvkFlugel& sash) { return StoredSet(sash).Codes; }

void BM_Preview(benchmark::State& state, bool large, PositionRef ref, bool transaction) {
    EnsureGuiApplication();
    DemoOrders& demo = Orders(large);
    const TdvkConstruction& stored = demo.orders[ref.order]->Items(ref.index);
    TdvkConstruction working;
    working.AssignFrom(stored);
    const ComplectCodes left = StoredCodes(*stored.Flugel1), right = StoredCodes(*stored.Flugel2);
    Catalog& catalog = demo.ws->catalog;
    CatalogLookups lookups(catalog);
    QImage image(kDialogPicture, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<ReadTransaction> read;
        if (transaction) read = std::make_unique<ReadTransaction>(catalog.Db());
        TSpecStream backup;
        working.Backup(backup);
        PreviewComplect(lookups, working, left, right);
        read.reset();
        image.fill(Qt::white);
        QPainter painter(&image);
        const SketchPlacement placed = DrawConstruction(
            working, painter, QRect(QPoint(0, 0), kDialogPicture), TdvkSizeOptions::All());
        benchmark::DoNotOptimize(placed);
    }
}

void BM_Sketch(benchmark::State& state, PositionRef ref) {
    EnsureGuiApplication();
    const TdvkConstruction& pos = Orders(false).orders[ref.order]->Items(ref.index);
    QImage image(kSketchImage, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        const SketchPlacement placed = DrawConstruction(
            pos, painter, QRect(QPoint(0, 0), kSketchImage), TdvkSizeOptions::All());
        benchmark::DoNotOptimize(placed);
    }
}

// One order of 500 positions: the demo orders' positions over and over, priced in the first
// demo order's currency and rates.
void BM_Recalc(benchmark::State& state, bool large, bool transaction) {
    DemoOrders& demo = Orders(large);
    TdvkOrder order(*demo.ws);
    if (!order.LoadFromFile(test::DemoFiles(".dfo370").front())) std::abort();
    std::vector<const TdvkConstruction*> sources;
    for (const auto& o : demo.orders)
        for (int i = 0; i < o->Count(); ++i) sources.push_back(&o->Items(i));
    while (order.Count() < kRecalcPositions)
        order.Add().AssignFrom(*sources[static_cast<size_t>(order.Count()) % sources.size()]);
    SetPricingContext(*demo.ws, order);
    WorkspacePrices prices(*demo.ws);
    for (auto _ : state) {
        std::unique_ptr<ReadTransaction> read;
        if (transaction) read = std::make_unique<ReadTransaction>(demo.ws->catalog.Db());
        for (int i = 0; i < order.Count(); ++i) {
            TdvkConstruction& pos = order.Items(i);
            TSpecStream backup;
            pos.Backup(backup);
            pos.RecalcPrice(prices);
        }
    }
    ClearPricingContext(*demo.ws);
    if (!demo.prompt.Silent()) state.SkipWithError("a message was shown while pricing");
    state.counters["positions"] = order.Count();
}

void Register() {
    for (const PositionRef& ref : DemoPositions()) {
        for (bool large : {false, true})
            for (bool txn : {false, true}) {
                const std::string name = std::string("Preview/") + (large ? "large/" : "demo/") +
                                         ref.name + (txn ? "/txn" : "");
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                    BM_Preview(st, large, ref, txn);
                })->Unit(benchmark::kMillisecond);
            }
        benchmark::RegisterBenchmark(("Sketch/" + ref.name).c_str(), [=](benchmark::State& st) {
            BM_Sketch(st, ref);
        })->Unit(benchmark::kMillisecond);
    }
    for (bool large : {false, true})
        for (bool txn : {false, true}) {
            const std::string name =
                std::string("Recalc500/") + (large ? "large" : "demo") + (txn ? "/txn" : "");
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
                BM_Recalc(st, large, txn);
            })->Unit(benchmark::kMillisecond);
        }
}

const bool registered = (Register(), true);

}  // namespace
}  // namespace dvk
