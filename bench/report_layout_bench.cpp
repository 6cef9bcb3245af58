// links: dvk_reports
// The report engine laying out a material list of 2 000 rows the way the bundled material list
// template prints one: a title, a page header with the column headings, a row per article with
// its name wrapped in a stretching text and money columns, a footer with totals, page numbers
// "N из M" and a summary with the tax. The data is a fake with fixed values, so the figure is
// the engine's own: evaluating every [expression], measuring the stretched texts and paging.
// A user waits for this before the preview opens: it should stay well below 1 s.
//
//   nice build/release/bench/report_layout_bench --benchmark_repetitions=5 \
//       --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include "draw/offscreen_gui_app.h"
#include "reports/fake_report_data.h"
#include "reports/report_layout.h"
#include "reports/report_template.h"

namespace dvk {
namespace {

constexpr int kRows = 2000;

constexpr const char* kTemplate = R"(<report title="Материалы">
  <page size="A4" left="15" top="10" right="10" bottom="10"/>
  <font size="9"/>
  <reportTitle height="12">
    <text name="Caption" width="185" height="8" size="14" bold="true" align="center">Список материалов по заказу № [_ORDER_NO] от [_ORDER_DATE]</text>
  </reportTitle>
  <pageHeader height="8">
    <text width="10" height="8" frame="all" bold="true">№</text>
    <text left="10" width="25" height="8" frame="all" bold="true">Код</text>
    <text left="35" width="75" height="8" frame="all" bold="true">Наименование</text>
    <text left="110" width="15" height="8" frame="all" bold="true">Ед.</text>
    <text left="125" width="20" height="8" frame="all" bold="true">Кол-во</text>
    <text left="145" width="20" height="8" frame="all" bold="true">Цена</text>
    <text left="165" width="20" height="8" frame="all" bold="true">Сумма</text>
  </pageHeader>
  <masterData name="Materials" source="frdOrderMatList" height="5" stretch="true">
    <text width="10" height="5" frame="all" align="right">[LINE]</text>
    <text left="10" width="25" height="5" frame="all">[_OMS_ID]</text>
    <text left="35" width="75" height="5" frame="all" stretch="true">[_OMS_NAME]</text>
    <text left="110" width="15" height="5" frame="all">[_OMS_UNIT]</text>
    <text left="125" width="20" height="5" frame="all" align="right" format="0.000">[_OMS_NUMBER]</text>
    <text left="145" width="20" height="5" frame="all" align="right">[_OMS_PRICE]</text>
    <text left="165" width="20" height="5" frame="all" align="right">[_OMS_COST]</text>
    <footer height="6">
      <text left="110" width="55" height="6" bold="true" align="right">Итого, [_ORDER_CURRENCY]:</text>
      <text left="165" width="20" height="6" bold="true" align="right">[SUM(_OMS_COST)]</text>
    </footer>
  </masterData>
  <pageFooter height="6">
    <text width="185" height="5" align="right">Страница [PAGE] из [TOTALPAGES]</text>
  </pageFooter>
  <reportSummary height="6">
    <text left="110" width="55" height="6" align="right">В т.ч. НДС [_ORDER_NDSTAX]%:</text>
    <text left="165" width="20" height="6" align="right" format="money">[SUM(_OMS_COST) * _ORDER_NDSTAX / (100 + _ORDER_NDSTAX)]</text>
  </reportSummary>
</report>)";

void FillMaterials(test::FakeReportData& data) {
    data.AddSource("frdOrderMatList", [] { return kRows; });
    const auto row = [&data] { return data.At("frdOrderMatList"); };
    data.Variables["_ORDER_NO"] = [] { return test::Text("2024-117"); };
    data.Variables["_ORDER_DATE"] = [] { return ReportValue{ReportValueKind::Date, 45356.0}; };
    data.Variables["_ORDER_CURRENCY"] = [] { return test::Text("руб."); };
    data.Variables["_ORDER_NDSTAX"] = [] { return ReportValue{ReportValueKind::Real, 20.0}; };
    data.Variables["_OMS_ID"] = [row] { return test::Text("ART-" + std::to_string(row())); };
    data.Variables["_OMS_NAME"] = [row] {
        return test::Text(row() % 3 ? "Ножницы поворотно-откидные, правые"
                                    : "Петля нижняя для створки с наплавом, цвет серебро, с "
                                      "декоративной накладкой и крепежом");
    };
    data.Variables["_OMS_UNIT"] = [] { return test::Text("шт"); };
    data.Variables["_OMS_NUMBER"] = [row] {
        return ReportValue{ReportValueKind::Real, 1.0 + row() % 7};
    };
    data.Variables["_OMS_PRICE"] = [row] { return test::MoneyValue(125.5 + row() % 40); };
    data.Variables["_OMS_COST"] = [row] {
        return test::MoneyValue((125.5 + row() % 40) * (1 + row() % 7));
    };
}

void BM_MaterialList(benchmark::State& state) {
    static const OffscreenGuiApp app;  // text is measured with fonts
    const ReportTemplate tpl = ReadReportTemplate(kTemplate, "materials.xml");
    test::FakeReportData data;
    FillMaterials(data);
    size_t pages = 0;
    for (auto _ : state) {
        const ReportDocument doc = LayoutReport(tpl, &data);
        pages = doc.Pages.size();
        benchmark::DoNotOptimize(doc.Pages.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_MaterialList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dvk
