// links: dvk_reports
// The print preview as the user feels it: the first page of a report of 50 positions, each
// row with its sketch drawn by the real sketch code, painted into an image the size of the
// preview's page at "whole page" zoom (the first paint after the preview opens, and each page
// turn). Target: below 300 ms.
//
//   build/release/bench/report_preview_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "draw/construction_draw.h"
#include "draw/offscreen_gui_app.h"
#include "model/construction.h"
#include "reports/report_render.h"
#include "support/sample_report.h"
#include "support/sketch_positions.h"

namespace dvk {
namespace {

const QSize kPreviewPage(620, 877);  // an A4 page in a 900 x 760 preview at "whole page"
constexpr int kPositions = 50;

// The sample report with every sketch bound to one of the test positions, in turn.
ReportDocument FiftyPositions(const std::vector<test::SketchPosition>& positions) {
    ReportDocument doc = test::SampleReport(kPositions, 20);
    size_t next = 0;
    for (ReportPage& page : doc.Pages)
        for (PageObject& o : page.Objects) {
            if (o.Type != PageObject::Kind::Sketch) continue;
            const TdvkConstruction* position = positions[next++ % positions.size()].position.get();
            o.SketchBound = true;
            o.Sketch = [position](QPainter& painter, const QRectF& rect) {
                (void)DrawConstruction(*position, painter, rect.toRect(), TdvkSizeOptions::All());
            };
        }
    return doc;
}

void BM_PreviewFirstPage(benchmark::State& state) {
    static const OffscreenGuiApp app;  // text needs fonts
    const auto positions = test::SketchPositions();
    const ReportDocument doc = FiftyPositions(positions);
    QImage image(kPreviewPage, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintReportPage(painter, doc.Pages.front(), QRectF(QPointF(), QSizeF(kPreviewPage)));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
