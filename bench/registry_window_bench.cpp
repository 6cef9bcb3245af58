// links: dvk_ui dvk_test_pg
// The registry window over 20 000 registered orders, offscreen, on the local registry and on a
// registry server (a local PostgreSQL server the bench starts): opening it (reading every row
// and painting the first page), sorting by each column title, reading every row again in the
// order of a column (what a refresh does when another workstation changed the registry), and
// one keystroke in the search field (the grid narrowed and repainted).
//
//   build/.../bench/registry_window_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "app/app_context.h"
#include "catalog/config/key_store.h"
#include "documents/registry.h"
#include "support/fixture_catalog.h"
#include "support/pg_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"
#include "ui/order_list_form.h"
#include "ui/registry_model.h"

namespace dvk {
namespace {

constexpr int kRows = 20000;

QApplication& App() {
    static int argc = 1;
    static char name[] = "registry_window_bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the exit handlers crashes in Qt's own.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

const char* const kSurnames[] = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнова",
                                 "Попов",  "Волков", "Соколов", "Лебедева", "Новиков"};
const char* const kObjects[] = {"Дача", "Офис", "Квартира", "Склад", "Школа", "Магазин"};

enum Kind { kLocal, kServer };

struct Fixture {
    test::TempFolder folder;
    test::FixtureCatalog catalog;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    KeyStore keys{folder.Path() / "config"};
    AppContext ctx{prompt, clock, keys};

    explicit Fixture(Kind kind) {
        ctx.paths.OrdersDir = folder.Str() + "/Orders";
        ctx.paths.RegistryDir = folder.Str() + "/Registry";
        if (kind == kServer) ctx.paths.RegistryServer = test::PgServer::Shared().CreateDatabase();
        ctx.setup = std::make_unique<TdvkSetup>(ctx.paths, keys, prompt);
        ctx.workspace = std::make_unique<Workspace>(catalog.Get(), prompt, clock);
        ctx.workspace->paths = ctx.paths;
        OrderRegistry registry(*ctx.workspace);
        registry.Store().Transact([](RegistryTransaction& tx) {
            for (int i = 0; i < kRows; ++i) {
                RegistryRecord r;
                r.No = std::to_string(100000 + (i * 7919) % kRows) + "/26";
                r.RegDate = DateTime{MakeDate(2020, 1, 1).Days + (i * 37) % 2500};
                r.Customer = std::string(kSurnames[i % 10]) + " " + std::to_string(i % 997);
                r.Object = std::string(kObjects[i % 6]) + " " + std::to_string(i % 89);
                r.Cost = Money::FromUnits(int64_t(i % 5000) * 13570);
                r.OrderFile = std::to_string(i) + ".DFO";
                tx.Insert(r);
            }
        });
    }
};

Fixture& Shared(int64_t kind) {
    static std::unique_ptr<Fixture> fixtures[2];
    auto& f = fixtures[kind];
    if (!f) f = std::make_unique<Fixture>(static_cast<Kind>(kind));
    return *f;
}

// The window opened and shown, its current row in the middle of the grid.
std::unique_ptr<TOrderListForm> ShownForm(Fixture& f) {
    auto form = TOrderListForm::Open(f.ctx, nullptr);
    form->resize(1000, 600);
    form->show();
    QApplication::processEvents();
    form->SetCurrentNumber(form->Model()->Row(kRows / 2).No);
    return form;
}

void OpenRegistryWindow(benchmark::State& state) {
    App();
    Fixture& f = Shared(state.range(0));
    for (auto _ : state) {
        auto form = TOrderListForm::Open(f.ctx, nullptr);
        form->resize(1000, 600);
        form->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->Grid()->viewport()->grab());
        state.PauseTiming();
        if (form->Model()->rowCount() != kRows) state.SkipWithError("rows not read");
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(OpenRegistryWindow)
    ->ArgName("server")
    ->DenseRange(kLocal, kServer)
    ->Unit(benchmark::kMillisecond);

// Each iteration sorts by one column title (ascending, then descending on the next round).
void SortByColumn(benchmark::State& state) {
    App();
    const auto form = ShownForm(Shared(state.range(0)));
    const int column = static_cast<int>(state.range(1));
    bool ascending = true;
    for (auto _ : state) {
        form->Model()->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        benchmark::DoNotOptimize(form->Grid()->viewport()->grab());
        ascending = !ascending;
    }
}
BENCHMARK(SortByColumn)
    ->ArgNames({"server", "column"})
    ->ArgsProduct({{kLocal, kServer},
                   benchmark::CreateDenseRange(RegistryModel::No, RegistryModel::Cost, 1)})
    ->Unit(benchmark::kMillisecond);

// The grid sorted by one column reads every row again and shows them in that order, on its
// current row: a refresh.
void ReloadSortedByColumn(benchmark::State& state) {
    App();
    const auto form = ShownForm(Shared(state.range(0)));
    const int column = static_cast<int>(state.range(1));
    form->Model()->sort(column, Qt::AscendingOrder);
    for (auto _ : state) {
        form->RunCommand(Cmd::NavRefresh);
        benchmark::DoNotOptimize(form->Grid()->viewport()->grab());
    }
    if (form->Model()->rowCount() != kRows) state.SkipWithError("rows not read");
}
BENCHMARK(ReloadSortedByColumn)
    ->ArgNames({"server", "column"})
    ->ArgsProduct({{kLocal, kServer},
                   benchmark::CreateDenseRange(RegistryModel::No, RegistryModel::Cost, 1)})
    ->Unit(benchmark::kMillisecond);

// One more letter typed into the search field, then taken back.
void SearchKeystroke(benchmark::State& state) {
    App();
    const auto form = ShownForm(Shared(kLocal));
    auto* search = form->findChild<QLineEdit*>("Search");
    search->setText("ива");
    bool longer = true;
    for (auto _ : state) {
        search->setText(longer ? "иван" : "ива");
        benchmark::DoNotOptimize(form->Grid()->viewport()->grab());
        longer = !longer;
    }
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
