// links: dvk_ui
// The fittings dialog on the demo catalog: opening it for a position (working copy, lists,
// property pages), and opening its item list page, which applies the dialog to the
// position (both sashes of a stulp pair expanded, main sash first, and repriced) and lists
// the priced items. The page is opened again each time from the main page, as a user going
// back and forth does.
//
//   build/.../bench/set_furn_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <cstdlib>

#include "support/furn_demo_scenes.h"
#include "ui/set_furn_dlg.h"

namespace dvk {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "set_furn_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

void BM_OpenDialog(benchmark::State& state, test::DemoScene scene) {
    App();
    test::FurnDemo demo;
    TdvkConstruction& pos = demo.Add(scene);
    for (auto _ : state) {
        TSetFurnDlg dialog(*demo.ctx, *demo.order, pos);
        benchmark::DoNotOptimize(&dialog);
    }
}

void BM_OpenSpecPage(benchmark::State& state, test::DemoScene scene) {
    App();
    test::FurnDemo demo;
    TdvkConstruction& pos = demo.Add(scene);
    TSetFurnDlg dialog(*demo.ctx, *demo.order, pos);
    auto* pages = dialog.findChild<QTabWidget*>("pages");
    for (auto _ : state) {
        pages->setCurrentIndex(0);
        dialog.OpenSpecPage();
    }
    if (pages->currentIndex() == 0 || !demo.prompt.Silent())
        state.SkipWithError("the item list page did not open");
    size_t items = 0;
    for (TdvkFlugel* sash : {pos.Flugel1.get(), pos.Flugel2.get()})
        if (sash->FurnComp) items += sash->FurnComp->Items.size();
    state.counters["items"] = static_cast<double>(items);
}

BENCHMARK_CAPTURE(BM_OpenDialog, stulp_pair, test::DemoScene::StulpPair)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSpecPage, tilt_turn, test::DemoScene::TiltTurn)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSpecPage, stulp_pair, test::DemoScene::StulpPair)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSpecPage, arch, test::DemoScene::Arch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
