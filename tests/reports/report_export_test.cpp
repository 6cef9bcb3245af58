// The report written to files: the plain formats' rows and cells in reading order with their
// texts intact, spreadsheet numbers, the page images' names, and writes that leave nothing
// half done.
#include "reports/report_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>

#include "common/file_io.h"
#include "reports/report_rows.h"
#include "support/command_output.h"
#include "support/error_text.h"
#include "support/sample_report.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Sorted so ElementsAre checks do not depend on the order in which the directory is iterated.
std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Two bands whose objects come in painting order, not reading order, with texts that need
// escaping and quoting.
ReportDocument Tricky() {
    // The title holds angle brackets that HTML and the spreadsheet's workbook must escape.
    ReportDocument doc;
    doc.Title = "Счет <1>";
    ReportPage& page = doc.Pages.emplace_back();
    // Band instances: 0 is the title, 1 one data row at top 40, 2 the summary at top 50. The list
    // is shuffled, so every format must sort by top and then by left edge; "Итого" comes first in
    // the list but is the last cell of the last row.
    page.Objects = {
        test::TextObject("Итого; \"все\"", {120, 50, 40, 6}, 2, "summary"),
        test::TextObject("2", {10, 40, 10, 6}, 1),
        test::TextObject("Ручка & <замок>", {30, 40, 60, 6}, 1),
        test::TextObject("15,5", {120, 40, 40, 6}, 1),
        test::TextObject("Счет № 5", {10, 10, 100, 8}, 0, "reportTitle"),
        test::TextObject("строка 1\nстрока 2", {30, 50, 60, 12}, 2, "summary"),
    };
    // A zero-height line in a band of its own carries no text, and the plain outputs below show
    // only the three text rows.
    PageObject line;
    line.Type = PageObject::Kind::Line;
    line.RectMm = {10, 30, 190, 0};
    line.BandInstance = 3;
    page.Objects.push_back(line);
    return doc;
}

// A line of the text sheet with each text starting at its column.
std::string SheetLine(const std::vector<std::pair<int, QString>>& cells) {
    // leftJustified pads with spaces up to the column and does not cut a longer line. QString
    // counts characters, not UTF-8 bytes, so a Cyrillic letter takes one column, e.g. {{5, "2"},
    // {15, "Ручка"}} gives 5 spaces, "2", 9 spaces, then the text.
    QString line;
    for (const auto& [column, text] : cells) line = line.leftJustified(column) + text;
    return (line + '\n').toStdString();
}

std::string Export(const ReportDocument& doc, const fs::path& file) {
    // The export must report exactly one written file, the requested path, and the test then
    // checks its content.
    EXPECT_EQ(ExportReport(doc, file.string()), std::vector<std::string>{file.string()});
    return ReadWholeFile(file);
}

TEST(ReportExport, PlainFormatsReadRowsTopToBottomAndCellsLeftToRight) {
    test::TempFolder dir;
    // CSV uses ';' between cells and CRLF after each row. A cell holding a newline, ';' or '"' is
    // quoted, and its inner quotes are doubled.
    EXPECT_EQ(Export(Tricky(), dir.Path() / "r.csv"),
              "Счет № 5\r\n"
              "2;Ручка & <замок>;15,5\r\n"
              "\"строка 1\nстрока 2\";\"Итого; \"\"все\"\"\"\r\n");

    // Rows become tr elements classed by band kind, and newlines inside a cell become br.
    const std::string html = Export(Tricky(), dir.Path() / "r.html");
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">"));
    EXPECT_THAT(html, HasSubstr("<title>Счет &lt;1&gt;</title>"));
    EXPECT_THAT(html, HasSubstr("<tr class=\"masterData\"><td>2</td><td>Ручка &amp; "
                                "&lt;замок&gt;</td><td>15,5</td></tr>"));
    EXPECT_THAT(html, HasSubstr("<td>строка 1<br>строка 2</td><td>Итого; &quot;все&quot;</td>"));
    EXPECT_LT(html.find("Счет № 5"), html.find("Ручка"));

    // 2 mm a column: the cells stand at their left edges' columns, a second line below.
    EXPECT_EQ(Export(Tricky(), dir.Path() / "r.txt"),
              SheetLine({{5, "Счет № 5"}}) +
                  SheetLine({{5, "2"}, {15, "Ручка & <замок>"}, {60, "15,5"}}) +
                  SheetLine({{15, "строка 1"}, {60, "Итого; \"все\""}}) +
                  SheetLine({{15, "строка 2"}}));
}

TEST(ReportExport, TextSheetKeepsColumnsAndPagesApart) {
    ReportDocument doc = test::SampleReport(3, 2);
    test::TempFolder dir;
    const std::string text = Export(doc, dir.Path() / "r.txt");
    // Pages are separated by form feeds; exactly one means this sample spans two pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
    // Right-aligned prices end at their box's right edge on every row.
    const size_t row1 = text.find("1000,50"), row2 = text.find("1001,50");
    const size_t line1 = text.rfind('\n', row1), line2 = text.rfind('\n', row2);
    EXPECT_EQ(row1 - line1, row2 - line2);
}

TEST(ReportExport, SpreadsheetWritesNumbersAsNumbers) {
    test::TempFolder dir;
    const fs::path file = dir.Path() / "r.xlsx";
    ReportDocument doc = Tricky();
    // Left edge 160 mm makes this the fourth cell of row 2, column D, after the cells at 10, 30
    // and 120 mm.
    doc.Pages[0].Objects.push_back(test::TextObject("007", {160, 40, 20, 6}, 1));
    Export(doc, file);
    // An xlsx file is a zip archive, so unzip -p prints one part of it; these checks need the
    // unzip command to be available.
    const std::string sheet =
        test::CommandOutput("unzip -p '" + file.string() + "' xl/worksheets/sheet1.xml");
    const std::string strings =
        test::CommandOutput("unzip -p '" + file.string() + "' xl/sharedStrings.xml");
    EXPECT_THAT(sheet, HasSubstr("<c r=\"A2\"><v>2</v></c>"));
    // The decimal comma of "15,5" is stored as the XML number 15.5, with no type attribute.
    EXPECT_THAT(sheet, HasSubstr("<c r=\"C2\"><v>15.5</v></c>"));
    EXPECT_THAT(sheet, HasSubstr("<c r=\"D2\" t=\"s\">")) << "a leading zero keeps a code a text";
    EXPECT_THAT(strings, HasSubstr("Ручка &amp; &lt;замок&gt;"));
    EXPECT_THAT(strings, HasSubstr("строка 1\nстрока 2"));
    EXPECT_THAT(test::CommandOutput("unzip -p '" + file.string() + "' xl/workbook.xml"),
                HasSubstr("name=\"Счет &lt;1&gt;\""));
}

// Commas are decimal separators, and spaces or no-break spaces group thousands. A leading zero
// before more digits, a trailing comma, a second comma, a leading space, a lone minus and dates
// are all rejected. The value is checked only when parsing succeeds.
TEST(ReportExport, NumbersAreReadOnlyWhenTheWholeTextIsOne) {
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"12", true, 12},
        {"-3,25", true, -3.25},
        {"1 234,5", true, 1234.5},
        {"1\xC2\xA0"
         "000",
         true, 1000},
        {"0,75", true, 0.75},
        {"0", true, 0},
        {"007", false, 0},
        {"12 шт.", false, 0},
        {"1,2,3", false, 0},
        {"12,", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12.05.2026", false, 0},
        {" 12", false, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(ParseReportNumber(c.text, value), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ReportExport, PageImagesAreNamedByPageWhenThereAreSeveral) {
    test::TempFolder dir;
    EXPECT_THAT(ExportReport(test::SampleReport(1), (dir.Path() / "one.png").string()),
                ElementsAre((dir.Path() / "one.png").string()));
    // With several pages, "-N" is put before the extension, and the extension keeps its case,
    // ".PNG".
    const auto written = ExportReport(test::SampleReport(5, 2), (dir.Path() / "many.PNG").string());
    EXPECT_THAT(written, ElementsAre((dir.Path() / "many-1.PNG").string(),
                                     (dir.Path() / "many-2.PNG").string(),
                                     (dir.Path() / "many-3.PNG").string()));
    EXPECT_THAT(Files(dir.Path()),
                ElementsAre("many-1.PNG", "many-2.PNG", "many-3.PNG", "one.png"));
    // Only the last page's image is opened, to check that it is a readable image of this pixel
    // size.
    EXPECT_EQ(QImage(QString::fromStdString(written[2])).size(), QSize(1240, 1754));
}

TEST(ReportExport, FailuresNameTheFileAndLeaveNothingBehind) {
    test::TempFolder dir;
    // A directory with a report file's name makes the write to that path fail.
    fs::create_directory(dir.Path() / "taken.csv");
    const struct {
        fs::path file;
        const char* message;
    } cases[] = {
        {dir.Path() / "r.docx", "Неизвестный формат файла отчета: \".docx\""},
        {dir.Path() / "r", "Неизвестный формат файла отчета"},
        {dir.Path() / "missing" / "r.pdf", "missing/r.pdf"},
        {dir.Path() / "taken.csv", "taken.csv"},
    };
    for (const auto& c : cases) {
        const std::string error =
            test::ErrorText([&] { (void)ExportReport(Tricky(), c.file.string()); });
        EXPECT_THAT(error, HasSubstr(c.message)) << c.file;
        EXPECT_THAT(error, HasSubstr(c.file.string())) << c.file;
    }
    // After all four failures the folder holds only the directory, so no partial or temporary file
    // is left behind.
    EXPECT_THAT(Files(dir.Path()), ElementsAre("taken.csv"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken.csv"));
}

}  // namespace
}  // namespace dvk
