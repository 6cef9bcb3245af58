// links: dvk_reports
// The order specification of a 50-position order printed to PDF, as "Печать" into a file does
// it: the provider attached to the order, the template read, every position with its sketch,
// complects and fitting items laid out, the pages painted into a PDF file. The positions are
// those of the demo order 1412/25 repeated, over the demo catalog, offscreen. The user waits
// for this; it should stay below 2 s.
//
//   nice build/release/bench/report_pdf_bench --benchmark_repetitions=5 \
//       --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "catalog/workspace.h"
#include "common/error.h"
#include "documents/demo_data.h"
#include "documents/order.h"
#include "reports/report_export.h"
#include "reports/report_provider.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

constexpr int kPositions = 50;

constexpr const char* kTemplate = R"(<report title="Спецификация заказа">
  <page size="A4" left="15" top="10" right="10" bottom="10"/>
  <font size="9"/>
  <reportTitle height="14">
    <text name="Caption" width="185" height="8" size="14" bold="true" align="center">Спецификация заказа № [_ORDER_NO] от [_ORDER_DATE]</text>
    <text name="Customer" top="8" width="185" height="6">Заказчик: [_ORDER_CUSTOMER], [_ORDER_ADDRESS]</text>
  </reportTitle>
  <pageHeader height="6">
    <text name="Firm" width="185" height="5">[_DVK_FIRMNAME] [_DVK_PHONES]</text>
  </pageHeader>
  <masterData name="Positions" source="frdOrderPosSpec" height="62" keepTogether="true">
    <text name="PosNo" width="30" height="6" frame="all">Поз. [_POS_NO]</text>
    <text name="PosName" left="30" width="125" height="6" frame="all">[_POS_NAME]</text>
    <text name="PosNumber" left="155" width="30" height="6" frame="all" align="right">[_POS_NUMBER] шт.</text>
    <sketch name="Sketch" top="6" width="80" height="55" frame="all"/>
    <text name="Note" left="82" top="6" width="103" height="12">[_POS_NOTE]</text>
    <detailData name="Complects" source="frdFrameFurnCompSpec" height="6">
      <text name="Complect" left="82" width="103" height="6" bold="true">[_CFCS_COMPLECTNAME] [_CFCS_FALZSIZE_WIDTH] x [_CFCS_FALZSIZE_HEIGHT]</text>
      <detailData name="Items" source="frdFurnCompItemSpec" height="5" stretch="true">
        <text name="ItemName" left="82" width="75" height="5" stretch="true">[_FCIS_NAME]</text>
        <text name="ItemCount" left="157" width="28" height="5" align="right">[_FCIS_COUNT]</text>
      </detailData>
    </detailData>
  </masterData>
  <pageFooter height="6">
    <text name="PageNo" width="185" height="5" align="right">Страница [PAGE] из [TOTALPAGES]</text>
  </pageFooter>
</report>
)";

void EnsureGuiApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "report_pdf_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

struct Fixture {
    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2026, 12, 9)};
    Workspace ws{test::DemoCatalog(), prompt, clock};
    TdvkOrder order{ws};
    std::string templateFile = (folder.Path() / "spec.xml").string();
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
        std::ofstream(templateFile) << kTemplate;
    }
};

void OrderSpecificationToPdf(benchmark::State& state) {
    EnsureGuiApplication();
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
BENCHMARK(OrderSpecificationToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
