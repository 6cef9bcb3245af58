// The designer saves through the writer, so a template written and read again must be the
// template it was: for the shipped templates and for every attribute away from its default.
#include "reports/report_template_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "common/error.h"
#include "common/file_io.h"
#include "reports/report_layout.h"
#include "reports/report_plain_export.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

// Written, read back and written again: the same text, and the same pages without data.
void ExpectStableRoundTrip(const ReportTemplate& tpl) {
    // The template's own File is passed back in, so relative picture files resolve the same way on
    // the second read. The writer's text must be a fixed point, and pages laid out with no data (a
    // null source) must give the same HTML as the original template.
    const std::string first = WriteReportTemplate(tpl);
    const ReportTemplate again = ReadReportTemplate(first, tpl.File);
    EXPECT_EQ(WriteReportTemplate(again), first);
    EXPECT_EQ(ReportHtml(LayoutReport(again, nullptr)), ReportHtml(LayoutReport(tpl, nullptr)));
}

TEST(ReportTemplateWriter, ShippedTemplatesReadBackAsTheyWere) {
    // DVK_SOURCE_DIR points at the source tree, and only the .xml files in data/reports are
    // round-tripped.
    const fs::path dir = fs::path(DVK_SOURCE_DIR) / "data" / "reports";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ExpectStableRoundTrip(LoadReportTemplate(entry.path().string()));
        ++seen;
    }
    // Requiring at least six templates keeps the test from passing with an empty or wrong folder,
    // where the loop would check nothing.
    EXPECT_GE(seen, 6);
}

// Each body sets attributes away from their defaults; the written text must keep them.
TEST(ReportTemplateWriter, KeepsEveryAttributeAwayFromItsDefault) {
    // Each case pairs a template body with substrings that its written form must contain. The
    // written attribute order is the writer's own: frame, frameWidth, frameColor and fill come
    // before align, and startNewPage comes before keepTogether, whatever order the body used.
    const struct {
        const char* body;
        std::vector<const char*> written;
    } cases[] = {
        {R"(<page size="A5" orientation="landscape" left="5" top="6" right="7.5" bottom="8"/>)",
         {R"(size="A5" orientation="landscape" left="5" top="6" right="7.5" bottom="8")"}},
        {R"(<page size="custom" width="100" height="50.25"/>)",
         {R"(size="custom" width="100" height="50.25")"}},
        {R"(<font family="DejaVu Serif" size="8" bold="true"/><pageHeader height="5">)"
         R"(<text left="1" width="9" height="4" size="12" bold="false" italic="true">a</text>)"
         R"(</pageHeader>)",
         {R"(family="DejaVu Serif" size="8" bold="true")",
          R"(size="12" bold="false" italic="true")"}},
        {R"(<reportTitle height="9" stretch="true"><text name="T" width="9" height="4" )"
         R"(align="justify" valign="bottom" wrap="false" color="#ff0000" fill="#00ff00" )"
         R"(frame="left bottom" frameWidth="0.5" frameColor="#0000ff" format="# ##0.00" )"
         R"(stretch="true">Итого [_X]
вторая строка</text></reportTitle>)",
         {R"(frame="left bottom" frameWidth="0.5" frameColor="#0000ff" fill="#00ff00")",
          R"(align="justify" valign="bottom" wrap="false" color="#ff0000")",
          R"(format="# ##0.00" stretch="true">Итого [_X]
вторая строка</text>)"}},
        {R"(<pageHeader height="5" printOnFirstPage="false"><line width="0" height="4" )"
         R"(lineWidth="0.7" color="#808080"/><rect width="3" height="3" frame="all" )"
         R"(fill="#ffff00"/><sketch name="DVKImage1" width="30" height="20" frame="top"/>)"
         R"(</pageHeader>)",
         {R"(printOnFirstPage="false")", R"(width="0" height="4" lineWidth="0.7")",
          R"(frame="all" fill="#ffff00")", R"(<sketch name="DVKImage1")"}},
        {R"(<reportTitle height="30"><barcode name="B" width="40" height="20" type="qr" )"
         R"(showText="false" format="0" frame="all" fill="#ffff00">Заказ [1+2]</barcode>)"
         R"(<barcode name="C" width="40" height="20">[PAGE]</barcode></reportTitle>)",
         {R"(<barcode name="B" left="0" top="0" width="40" height="20" frame="all" )"
          R"(fill="#ffff00" type="qr" showText="false" format="0">Заказ [1+2]</barcode>)",
          R"(<barcode name="C" left="0" top="0" width="40" height="20">[PAGE]</barcode>)"}},
        {R"(<masterData name="M" source="frdOrderPosSpec" height="5" keepTogether="true" )"
         R"(startNewPage="true" printIfEmpty="true"><header height="4" repeat="true"/>)"
         R"(<detailData source="frdFurnCompItemSpec" height="3"/>)"
         R"(<footer height="4"><text width="9" height="4">[SUM(LINE)]</text></footer>)"
         R"(</masterData>)",
         {R"(name="M" source="frdOrderPosSpec" height="5" startNewPage="true" )"
          R"(keepTogether="true" printIfEmpty="true")",
          R"(<header height="4" repeat="true"/>)",
          R"(<detailData source="frdFurnCompItemSpec" height="3"/>)", "[SUM(LINE)]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The body is read without an XML declaration, under a report root with a Cyrillic title.
        const ReportTemplate tpl = ReadReportTemplate(
            std::string("<report title=\"Т\">") + c.body + "</report>", "/tmp/t.xml");
        // For both barcodes the writer adds left="0" top="0", which neither body gave. Barcode C,
        // left at its defaults, gets no type, showText or format.
        const std::string text = WriteReportTemplate(tpl);
        // A missing piece fails with the whole written text shown.
        for (const char* piece : c.written) EXPECT_NE(text.find(piece), std::string::npos) << text;
        ExpectStableRoundTrip(tpl);
    }
}

TEST(ReportTemplateWriter, PictureFilesStayFoundWhenSavedInAnotherFolder) {
    const test::TempFolder dir;
    fs::create_directories(dir.Path() / "a" / "img");
    fs::create_directories(dir.Path() / "b");
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(QString::fromStdString((dir.Path() / "a/img/logo.png").string())));
    const std::string from = (dir.Path() / "a/t.xml").string();
    // The second picture has a name but no file.
    WriteFileAtomically(from, R"(<report><pageHeader height="5"><picture width="9" height="9" )"
                              R"(file="img/logo.png"/><picture name="LogoPicture" width="9" )"
                              R"(height="9"/></pageHeader></report>)");

    const std::string to = (dir.Path() / "b/t.xml").string();
    SaveReportTemplate(LoadReportTemplate(from), to);
    const ReportTemplate saved = LoadReportTemplate(to);
    EXPECT_EQ(saved.PageHeader->Objects.at(0).PictureFile, "../a/img/logo.png");
    EXPECT_EQ(saved.PageHeader->Objects.at(0).Proto.Picture.size(), QSize(4, 2));
    // A picture without a file keeps an empty PictureFile after saving rather than gaining a path.
    EXPECT_TRUE(saved.PageHeader->Objects.at(1).PictureFile.empty());
}

// WriteReportObjects writes objects against a font, and ReadReportObjects fills in what they left
// unset from the font it is given. Here Sum sets bold itself but takes its family from the
// template.
TEST(ReportTemplateWriter, ObjectsAloneReadBackAgainstTheFontTheyAreGiven) {
    const ReportTemplate tpl = ReadReportTemplate(
        R"(<report><font family="DejaVu Serif" size="9"/><masterData source="s" height="9">)"
        R"(<footer height="9"><text name="Sum" left="1" top="2" width="30" height="5" )"
        R"(bold="true">[SUM(LINE)]</text><sketch name="DVKImage1" width="9" height="9"/>)"
        R"(</footer></masterData></report>)",
        "/tmp/x.xml");
    const std::vector<ReportObject>& objects = tpl.MasterBands.at(0).Footer->Objects;
    const std::string clip = WriteReportObjects(objects, tpl.Font);

    // The clip keeps the footer's [SUM(LINE)] text, and reading the objects back alone raises no
    // aggregate error.
    const std::vector<ReportObject> same = ReadReportObjects(clip, tpl.Font, "/tmp/y.xml");
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].Proto.Name, "Sum");
    EXPECT_EQ(same[0].Proto.RectMm, QRectF(1, 2, 30, 5));
    EXPECT_EQ(same[0].Proto.Text, "[SUM(LINE)]");
    EXPECT_EQ(same[0].Proto.Font.Family, "DejaVu Serif");
    EXPECT_TRUE(same[0].Proto.Font.Bold);
    EXPECT_EQ(same[1].Proto.Type, PageObject::Kind::Sketch);

    // Pasted into a template with another font, what was not set follows that template.
    const std::vector<ReportObject> other = ReadReportObjects(clip, ReportFont{}, "/tmp/y.xml");
    // The family was not written, so it follows the other font, while bold was set on the object
    // and survives.
    EXPECT_EQ(other[0].Proto.Font.Family, ReportFont{}.Family);
    EXPECT_TRUE(other[0].Proto.Font.Bold);

    // "<report/>" is not accepted as objects and raises dvk::Error.
    EXPECT_THROW((void)ReadReportObjects("<report/>", tpl.Font, "/tmp/y.xml"), Error);
}

}  // namespace
}  // namespace dvk
