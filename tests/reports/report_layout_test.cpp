/*
 * Tests LayoutReport, which turns a template parsed from XML and a data source into pages of
 * placed objects, and BandPager, which decides for each band whether it starts a new page.
 * FakeReportData scripts sources whose row counts can depend on the current row of a parent
 * source, read through At, so nested bands are walked row inside row. Texts and Named read the
 * painted objects back in painting order. The cases cover nesting, page breaks with repeated
 * headers and page numbers, footer aggregates, stretching, sketch binding, layout with no data,
 * error messages, keeping a row together and functions that load pictures.
 */
#include "reports/report_layout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fake_report_data.h"
#include "reports/report_paging.h"
#include "reports/report_template.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using test::FakeReportData;

// Every template is titled "T", and its path "/r/t.xml" is what error messages name.
ReportTemplate Tpl(const std::string& body, const std::string& page = "") {
    return ReadReportTemplate("<report title=\"T\">" + page + body + "</report>", "/r/t.xml");
}

// The texts of a page's objects of one band kind, in painting order.
std::vector<std::string> Texts(const ReportPage& page, const std::string& kind = "") {
    // An empty kind takes text objects of every band. Lines, pictures and sketches are skipped.
    std::vector<std::string> out;
    for (const PageObject& o : page.Objects)
        if (o.Type == PageObject::Kind::Text && (kind.empty() || o.BandKind == kind))
            out.push_back(o.Text);
    return out;
}

// Throws rather than returning a reference to nothing, so a missing object fails only that test.
const PageObject& Named(const ReportPage& page, const std::string& name) {
    for (const PageObject& o : page.Objects)
        if (o.Name == name) return o;
    throw std::runtime_error("no object " + name);
}

// Positions 1 and 2; position 1 has two complects, position 2 one; complect c of position p has
// p + c items.
void FillNestedOrder(FakeReportData& data) {
    // At gives the zero-based current row of a source. Complects: pos 0 has 2, pos 1 has 1. Items
    // are pos + cmp + 1: (0,0) → 1, (0,1) → 2, (1,0) → 2. The lambdas capture data by reference
    // and read positions at evaluation time.
    data.AddSource("pos", [] { return 2; });
    data.AddSource("cmp", [&data] { return data.At("pos") == 0 ? 2 : 1; });
    data.AddSource("item", [&data] { return data.At("pos") + data.At("cmp") + 1; });
    data.Variables["P"] = [&data] { return test::Int(data.At("pos") + 1); };
    data.Variables["C"] = [&data] { return test::Int(data.At("cmp") + 1); };
}

TEST(ReportLayout, DetailBandsRunInsideEachRowOfTheirParent) {
    FakeReportData data;
    FillNestedOrder(data);
    const ReportTemplate tpl = Tpl(R"(
      <masterData source="pos" height="5"><text width="20" height="5">P[P]</text>
        <detailData source="cmp" height="5"><text width="20" height="5">C[P].[C]</text>
          <detailData source="item" height="5"><text width="20" height="5">I[LINE]</text></detailData>
        </detailData>
      </masterData>)");
    // LINE restarts with each run of a detail band, so items count from I1 in every complect.
    const ReportDocument doc = LayoutReport(tpl, &data);
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(Texts(doc.Pages[0]), (std::vector<std::string>{"P1", "C1.1", "I1", "C1.2", "I1", "I2",
                                                             "P2", "C2.1", "I1", "I2"}));
    EXPECT_EQ(doc.Title, "T");
    // Each band instance is numbered and stacked below the previous one at the left margin.
    const PageObject& last = doc.Pages[0].Objects.back();
    // Ten band instances are numbered 0 to 9, each 5 mm high from top 10, so the last sits at 10 +
    // 9 * 5 = 55 mm.
    EXPECT_EQ(last.BandInstance, 9);
    EXPECT_EQ(last.BandKind, "detailData");
    EXPECT_EQ(last.RectMm, QRectF(10, 10 + 9 * 5, 20, 5));
}

TEST(ReportLayout, LongDetailBreaksPagesRepeatingHeadersAndNumberingThem) {
    FakeReportData data;
    data.AddSource("rows", [] { return 30; });
    // Body from 10 to 100 - 10 - 8 = 82 mm; page header 6 mm, repeated column header 4 mm.
    const ReportTemplate tpl = Tpl(R"(
      <reportTitle height="10"><text width="50" height="5">Title</text></reportTitle>
      <pageHeader height="6"><text width="50" height="5">Head</text></pageHeader>
      <masterData name="Rows" source="rows" height="5">
        <header height="4" repeat="true"><text width="50" height="4">Cols</text></header>
        <text name="Row" width="50" height="5">R[LINE]</text>
        <footer height="5"><text width="50" height="5">Rows: [COUNT()]</text></footer>
      </masterData>
      <pageFooter height="8"><text name="No" width="50" height="5">Стр. [PAGE] из [TOTALPAGES]</text></pageFooter>)",
                                   R"(<page size="custom" width="100" height="100"/>)");
    // Totals: page 1 holds 10 rows, page 2 12 and page 3 the last 8 plus the footer, which makes
    // three pages.
    const ReportDocument doc = LayoutReport(tpl, &data);
    // Page 1: title 10, header 6, cols 4, then 10 rows in the 52 mm left.
    ASSERT_EQ(doc.Pages.size(), 3u);
    EXPECT_EQ(Texts(doc.Pages[0]).front(), "Title");
    EXPECT_EQ(Texts(doc.Pages[0], "masterData").size(), 10u);
    EXPECT_EQ(Texts(doc.Pages[1], "masterData").size(), 12u);  // 72 - 6 - 4 = 62 mm
    EXPECT_EQ(Texts(doc.Pages[2], "masterData").back(), "R30");
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<std::string> texts = Texts(doc.Pages[p]);
        EXPECT_EQ(texts[p == 0 ? 1 : 0], "Head");
        EXPECT_EQ(texts[p == 0 ? 2 : 1], "Cols");
        // TOTALPAGES is known only after the last page is laid out, yet every page's footer shows
        // "из 3".
        EXPECT_EQ(Named(doc.Pages[p], "No").Text, "Стр. " + std::to_string(p + 1) + " из 3");
        EXPECT_EQ(Named(doc.Pages[p], "No").RectMm.top(), 82);
        for (const PageObject& o : doc.Pages[p].Objects)
            if (o.BandKind != "pageFooter") {
                // The tolerance absorbs floating-point sums of band heights.
                EXPECT_LE(o.RectMm.bottom(), 82 + 1e-9) << o.Text;
            }
    }
    EXPECT_EQ(Texts(doc.Pages[2], "footer"), std::vector<std::string>{"Rows: 30"});

    // Without the page header on the first page, its place goes to one more row.
    ReportTemplate noFirstHeader = tpl;
    noFirstHeader.PageHeader->OnFirstPage = false;
    const ReportDocument doc2 = LayoutReport(noFirstHeader, &data);
    EXPECT_EQ(Texts(doc2.Pages[0], "pageHeader").size(), 0u);
    // 52 + 6 = 58 mm fits 11 rows of 5 mm.
    EXPECT_EQ(Texts(doc2.Pages[0], "masterData").size(), 11u);
    EXPECT_EQ(Texts(doc2.Pages[1], "pageHeader").size(), 1u);
}

TEST(ReportLayout, FootersAndTheSummaryAddUpTheirRows) {
    FakeReportData data;
    FillNestedOrder(data);
    data.Variables["PRICE"] = [&data] { return test::MoneyValue(1000.25 * (data.At("pos") + 1)); };
    const ReportTemplate tpl = Tpl(R"(
      <masterData name="Pos" source="pos" height="5">
        <detailData name="Cmp" source="cmp" height="5">
          <detailData name="Items" source="item" height="5"/>
          <footer height="5"><text name="CmpSum" width="50" height="5">[SUM(C * 10)] [COUNT('Items')]</text></footer>
        </detailData>
        <footer height="5"><text name="PosSum" width="90" height="5">[SUM(PRICE)] [SUM(C, 'Cmp')] [MAX(P)] [AVG(P)]</text></footer>
      </masterData>
      <reportSummary height="5"><text name="Total" width="90" height="5">[SUM(PRICE)]|[SUM(PRICE * 2)]</text></reportSummary>)");
    const ReportDocument doc = LayoutReport(tpl, &data);
    // Cmp footer of pos 1: SUM(C * 10) = 10 + 20 = 30 and Items = 1 + 2 = 3; of pos 2: 10 and 2.
    // Pos footer: 1000,25 + 2000,50 = 3 000,75, C over Cmp = 1 + 2 + 1 = 4, MAX(P) = 2, AVG(P) =
    // 1,5.
    EXPECT_EQ(Texts(doc.Pages[0], "footer"),
              (std::vector<std::string>{"30 3", "10 2", "3 000,75 4 2 1,5"}));
    // Money stays money when added up; an expression over it is a plain number.
    EXPECT_EQ(Named(doc.Pages[0], "Total").Text, "3 000,75|6001,5");
}

TEST(ReportLayout, StretchedTextGrowsItsBandAndPushesTheNextOne) {
    FakeReportData data;
    // Row 0's note is short; row 1's wraps, so objects 0 to 2 belong to the first band and 3 to 5
    // to the second.
    data.AddSource("rows", [] { return 2; });
    data.Variables["NOTE"] = [&data] {
        return test::Text(data.At("rows") == 0 ? "коротко"
                                               : std::string(40, 'x') +
                                                     " слово слово слово слово "
                                                     "слово слово слово слово слово");
    };
    const ReportTemplate tpl = Tpl(R"(
      <masterData source="rows" height="6" stretch="true">
        <text name="Note" width="30" height="5" stretch="true">[NOTE]</text>
        <text name="Fixed" left="30" width="30" height="5">[NOTE]</text>
        <text name="Cell" left="60" width="10" height="6" stretch="true">x</text>
      </masterData>)");
    const ReportDocument doc = LayoutReport(tpl, &data);
    const auto& objects = doc.Pages[0].Objects;
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[0].RectMm.height(), 5);  // one line fits
    EXPECT_EQ(objects[2].RectMm.height(), 6);
    // The first band starts at 10 and keeps its 6 mm height, since its short text needed no more.
    EXPECT_EQ(objects[3].RectMm.top(), 16);     // the first band kept its 6 mm
    EXPECT_GT(objects[3].RectMm.height(), 15);  // several lines at 10 pt in 29 mm
    EXPECT_EQ(objects[4].RectMm.height(), 5);   // not stretched: clipped by the renderer
    // A cell that ended at the band's bottom grows with the band: a table row keeps one height.
    EXPECT_EQ(objects[5].RectMm.bottom(), objects[3].RectMm.bottom());
    // Measuring twice gives the same: nothing depends on the screen or on earlier layouts.
    EXPECT_EQ(LayoutReport(tpl, &data).Pages[0].Objects[3].RectMm, objects[3].RectMm);
}

TEST(ReportLayout, EachPlacedSketchIsBoundToTheCurrentPosition) {
    FakeReportData data;
    FillNestedOrder(data);
    // Each sketch is bound to whatever pos row is current when its band is placed. LastDrawn
    // records the subject a sketch drew.
    data.SketchSubject = [&data] { return data.At("pos"); };
    const ReportTemplate tpl = Tpl(R"(
      <pageHeader height="20"><sketch name="Top" width="20" height="20"/></pageHeader>
      <masterData source="pos" height="20"><sketch name="S" width="20" height="20"/></masterData>)");
    const ReportDocument doc = LayoutReport(tpl, &data);
    // One header sketch on the one page plus one sketch for each of the two pos rows.
    EXPECT_EQ(data.SketchBinds, 3);
    std::vector<int> drawn;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // Each sketch is drawn into a throwaway 10x10 image only to see which subject it was bound to.
    for (const PageObject& o : doc.Pages[0].Objects) {
        ASSERT_TRUE(o.SketchBound);
        o.Sketch(painter, QRectF(0, 0, 10, 10));
        drawn.push_back(*data.LastDrawn);
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1}));  // the header before the source moved
}

TEST(ReportLayout, WithoutDataSourcesAreEmptyNamesPrintEmptyAndSketchesStayUnbound) {
    const ReportTemplate tpl = Tpl(R"(
      <reportTitle height="20"><text name="T" width="50" height="5">№ [_ORDER_NO][F(1)] [LINE]</text>
        <sketch name="S" top="5" width="20" height="15"/></reportTitle>
      <masterData source="frdOrderPosSpec" height="5"><text width="5" height="5">x</text>
        <footer height="5"><text width="5" height="5">f</text></footer></masterData>
      <masterData source="frdOrderMatList" height="5" printIfEmpty="true">
        <footer height="5"><text name="Sum" width="50" height="5">[SUM(_OMS_COST)]</text></footer></masterData>)");
    // With null data every source is empty. The first masterData prints nothing, footer included.
    // The second, printIfEmpty, prints only its footer, where SUM over no rows gives "0".
    const ReportDocument doc = LayoutReport(tpl, nullptr);
    ASSERT_EQ(doc.Pages.size(), 1u);
    // In the title, _ORDER_NO and F(1) print as nothing and LINE as 0, hence two spaces before
    // "0".
    EXPECT_EQ(Texts(doc.Pages[0]), (std::vector<std::string>{"№  0", "0"}));
    EXPECT_FALSE(Named(doc.Pages[0], "S").SketchBound);
}

TEST(ReportLayout, ErrorsNameTheTemplateBandObjectAndExpression) {
    FakeReportData data;
    FillNestedOrder(data);
    // Raises an Error from inside a function, like a data lookup that fails.
    data.Functions["FAIL"] = [](const FormulaArgs&, ReportObjects&) -> std::optional<ReportValue> {
        throw Error("В каталоге отсутствуют данные для [X]!");
    };
    const struct {
        const char* name;
        std::string body;
        std::string expected;
    } cases[] = {
        {"unknown variable",
         R"(<masterData name="Pos" source="pos" height="5"><text name="No" width="5" height="5">[P] [_NOPE]</text></masterData>)",
         "Ошибка в отчёте /r/t.xml, бэнд Pos, объект No: _NOPE\r\nОшибка в выражении \"_NOPE\": "
         "неизвестная переменная _NOPE"},
        {"error raised by the data",
         R"(<pageHeader height="5"><text name="H" width="5" height="5">[FAIL(1)]</text></pageHeader>)",
         "Ошибка в отчёте /r/t.xml, бэнд pageHeader, объект H: FAIL(1)\r\nВ каталоге отсутствуют "
         "данные для [X]!"},
        {"unknown source", R"(<masterData source="frdNope" height="5"/>)",
         "Ошибка в отчёте /r/t.xml, бэнд masterData frdNope:\r\nнеизвестный источник данных "
         "frdNope"},
        {"division by zero in a footer's rows",
         R"(<masterData name="Pos" source="pos" height="5"><footer height="5"><text name="F" width="5" height="5">[SUM(1 / (P - 1))]</text></footer></masterData>)",
         "Ошибка в отчёте /r/t.xml, бэнд Pos/footer, объект F: 1 / (P - 1)\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportTemplate tpl = Tpl(c.body);
        const std::string error = test::ErrorText([&] { (void)LayoutReport(tpl, &data); });
        // Only the first expected.size() bytes are compared, so any text after the expected prefix
        // is allowed.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected);
    }
}

TEST(ReportLayout, KeptTogetherRowMovesWholeToTheNextPage) {
    FakeReportData data;
    // Page 100 mm with no page footer: the body runs from 10 to 90 mm.
    FillNestedOrder(data);
    // Body 80 mm. Position 1 takes 10 + 2*10 + 3 items of 10 = 60 mm; position 2 (10 + 10 + 20)
    // would straddle the page, so it starts the next one.
    const std::string body = R"(
      <masterData source="pos" height="10" keepTogether="KEEP"><text width="9" height="9">P[P]</text>
        <detailData source="cmp" height="10">
          <detailData source="item" height="10"><text width="9" height="9">i</text></detailData>
        </detailData>
      </masterData>)";
    const std::string page = R"(<page size="custom" width="100" height="100"/>)";
    std::string kept = body;
    kept.replace(kept.find("KEEP"), 4, "true");
    // 60 mm used + 40 mm for position 2 exceeds 80 mm, so the whole row starts page 2 at the top
    // margin.
    const ReportDocument doc = LayoutReport(Tpl(kept, page), &data);
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(Texts(doc.Pages[1]).front(), "P2");
    EXPECT_EQ(Named(doc.Pages[1], doc.Pages[1].Objects.front().Name).RectMm.top(), 10);

    std::string flowing = body;
    flowing.replace(flowing.find("KEEP"), 4, "false");
    // Without keepTogether, position 2 starts on page 1 and its rows flow onto the next.
    EXPECT_EQ(Texts(LayoutReport(Tpl(flowing, page), &data).Pages[0]).back(), "P2");
}

TEST(ReportLayout, UserFunctionsLoadPicturesIntoNamedObjects) {
    const test::TempFolder dir;
    const std::string file = dir.Str() + "/logo.png";
    QImage logo(6, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString(file)));
    FakeReportData data;
    std::string target = "LogoPicture";
    // The function reaches template objects through ReportObjects and loads the file into the
    // named one only if it exists.
    data.Functions["_LOADLOGO"] = [&](const FormulaArgs&, ReportObjects& objects) {
        if (objects.HasObject(target)) objects.LoadPicture(target, file);
        return std::optional<ReportValue>(ReportValue{});
    };
    // The picture comes before the text that fills it, and still shows the logo.
    const ReportTemplate tpl = Tpl(R"(
      <reportTitle height="20"><picture name="LogoPicture" width="20" height="10"/>
        <text name="Load" top="10" width="20" height="5">[_LOADLOGO()]</text></reportTitle>)");
    // The text that loads the picture is placed after the picture object, yet the picture ends up
    // with the 6x3 image.
    EXPECT_EQ(Named(LayoutReport(tpl, &data).Pages[0], "LogoPicture").Picture.size(), QSize(6, 3));

    // Aimed at a text object, the load fails with the object and expression in the message.
    target = "Load";
    EXPECT_NE(test::ErrorText([&] {
                  (void)LayoutReport(tpl, &data);
              }).find("объект Load: _LOADLOGO()\r\nОбъект Load не является рисунком"),
              std::string::npos);
}

TEST(BandPager, DecidesWhereEachBandGoes) {
    // Body from 10 to 50 mm, a page header of 5 mm on every page, bands placed as the layout
    // places them.
    const struct {
        double height;
        bool startNewPage;
        int page;
        double top;
    } bands[] = {
        {20, true, 1, 15},    // a new page asked for while the page holds only its header: stays
        {15, false, 1, 35},   // fits exactly
        {1, false, 2, 15},    // does not fit
        {5, true, 3, 15},     // asked for
        {100, false, 4, 15},  // taller than a page: goes on an empty page, once
        {1, false, 5, 15},
    };
    BandPager pager(10, 50);
    pager.NewPage();
    // The header goes at the body's top, 10 mm, and everything after it starts at 15.
    EXPECT_EQ(pager.PlaceFixed(5), 10);
    for (const auto& b : bands) {
        if (pager.NeedsNewPage(b.height, b.startNewPage)) {
            pager.NewPage();
            (void)pager.PlaceFixed(5);
        }
        const double top = pager.Place(b.height);
        EXPECT_EQ(pager.Page(), b.page) << b.height;
        EXPECT_EQ(top, b.top) << b.height;
    }
}

}  // namespace
}  // namespace dvk
