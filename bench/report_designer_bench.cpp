// links: dvk_reports
// The report designer checks every edit by writing the template and reading it back, so that
// it never holds a template the engine would refuse. A user drags and types at the speed of
// the screen: one check on the largest bundled template should stay far below a frame (16 ms).
//
//   nice build/release/bench/report_designer_bench --benchmark_repetitions=5 \
//       --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include "draw/offscreen_gui_app.h"
#include "reports/report_template.h"
#include "reports/report_template_writer.h"

namespace dvk {
namespace {

void BM_EditCheckOfTheInvoice(benchmark::State& state) {
    static const OffscreenGuiApp app;  // the reader loads pictures through Qt
    const ReportTemplate tpl = LoadReportTemplate(DVK_SOURCE_DIR "/data/reports/order_invoice.xml");
    for (auto _ : state) {
        const std::string xml = WriteReportTemplate(tpl);
        benchmark::DoNotOptimize(ReadReportTemplate(xml, tpl.File));
    }
}
BENCHMARK(BM_EditCheckOfTheInvoice)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dvk
