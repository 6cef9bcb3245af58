/*
 * Checks how report templates are read. ReadReportTemplate parses XML text against a path that it
 * quotes in its errors. LoadReportTemplate reads a file and loads pictures relative to the file's
 * folder. The expression helpers split an object's text into literal parts and bracketed parts.
 * Parsed templates are checked field by field, down to bands nested in bands and the aggregates of
 * footers. Failures are caught as message text through ErrorText, then searched for the file, the
 * line and the problem.
 */
#include "reports/report_template.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <fstream>

#include "reports/report_expr_text.h"
#include "support/error_text.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

std::string Wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report title=\"T\">\n" + body +
           "</report>\n";
}

TEST(ReportTemplate, ReadsPageBandsAndObjects) {
    // The template font is DejaVu Serif 8 bold. The text object overrides the size to 12 and adds
    // italic, so its font keeps the family and the bold from the template.
    const ReportTemplate tpl = ReadReportTemplate(Wrap(R"(
  <page size="A5" orientation="landscape" left="5" top="6" right="7" bottom="8"/>
  <font family="DejaVu Serif" size="8" bold="true"/>
  <masterData name="Pos" source="frdOrderPosSpec" height="12" keepTogether="true">
    <text name="No" left="1" top="2" width="30" height="5" align="right" valign="middle"
          size="12" italic="true" frame="left, bottom" frameWidth="0.5" fill="#ff0000"
          format="money" stretch="true">
      № [_POS_NO]
      [[x] [F(a)] end
    </text>
    <sketch name="Sk" width="40" height="30" frame="all"/>
    <detailData name="Cmp" source="frdFrameFurnCompSpec" height="5">
      <detailData name="Items" source="frdFurnCompItemSpec" height="4"/>
      <header height="3" repeat="true"/>
    </detailData>
    <footer height="6">
      <text width="50" height="5">[SUM( _FCIS_COUNT * 2 , 'Items')] [COUNT()]</text>
    </footer>
  </masterData>)"),
                                                  "/x/order.xml");
    EXPECT_EQ(tpl.Title, "T");
    // A5 is 148 by 210 mm, and landscape swaps it to 210 by 148.
    EXPECT_EQ(tpl.Page.SizeMm, QSizeF(210, 148));
    EXPECT_EQ(tpl.Page.BottomMm, 8);
    ASSERT_EQ(tpl.MasterBands.size(), 1u);
    const ReportBand& pos = tpl.MasterBands[0];
    EXPECT_TRUE(pos.KeepTogether);
    ASSERT_EQ(pos.Objects.size(), 2u);
    const ReportObject& no = pos.Objects[0];
    EXPECT_EQ(no.Proto.RectMm, QRectF(1, 2, 30, 5));
    EXPECT_EQ(no.Proto.HAlign, ReportHAlign::Right);
    EXPECT_EQ(no.Proto.Font.Family, "DejaVu Serif");  // the template's font, sized by the object
    EXPECT_TRUE(no.Proto.Font.Bold && no.Proto.Font.Italic);
    EXPECT_EQ(no.Proto.Font.SizePt, 12);
    EXPECT_TRUE(no.Proto.Frame.Left && no.Proto.Frame.Bottom && !no.Proto.Frame.Top);
    EXPECT_EQ(no.Proto.Fill, QColor(255, 0, 0));
    EXPECT_EQ(no.Format, "money");
    // Indentation around the lines goes; the line break between them stays.
    EXPECT_EQ(no.Proto.Text, "№ [_POS_NO]\n[[x] [F(a)] end");
    // The text splits into "№ ", "_POS_NO", "\n[x] ", "F(a)" and " end", because "[[" yields a
    // literal bracket rather than opening an expression.
    ASSERT_EQ(no.Parts.size(), 5u);
    EXPECT_EQ(no.Parts[1].Text, "_POS_NO");
    EXPECT_TRUE(no.Parts[1].SingleTerm);
    EXPECT_EQ(no.Parts[2].Text, "\n[x] ");
    EXPECT_EQ(pos.Objects[1].Proto.Type, PageObject::Kind::Sketch);
    ASSERT_EQ(pos.Details.size(), 1u);
    EXPECT_EQ(pos.Details[0].Details.at(0).Source, "frdFurnCompItemSpec");
    ASSERT_TRUE(pos.Details[0].Header);
    EXPECT_TRUE(pos.Details[0].Header->Repeat);
    ASSERT_TRUE(pos.Footer);
    ASSERT_EQ(pos.Footer->Aggregates.size(), 2u);
    EXPECT_EQ(pos.Footer->Aggregates[0].Function, "SUM");
    // The key is compacted: spaces outside quotes are removed, so " _FCIS_COUNT * 2 " becomes
    // "_FCIS_COUNT*2", and the quoted second argument names the band.
    EXPECT_EQ(pos.Footer->Aggregates[0].Key, "_FCIS_COUNT*2");
    EXPECT_EQ(pos.Footer->Aggregates[0].Band, "Items");
    EXPECT_EQ(pos.Footer->Aggregates[1].Band, "Pos");  // its own data band by default
}

TEST(ReportTemplate, ReadErrorsNameTheFileThePlaceAndTheProblem) {
    const struct {
        const char* name;
        std::string xml;
        std::vector<std::string> expected;
    } cases[] = {
        {"not well-formed",
         Wrap("<pageHeader height=\"5\">\n<text width=\"1\" height=\"1\">a</pageHeader>"),
         {"строка 4", "ошибка XML"}},
        {"unknown element",
         Wrap("<masterData source=\"s\" height=\"5\"><circle/></masterData>"),
         {"строка 3", "неизвестный элемент circle"}},
        {"unknown attribute",
         Wrap("<pageHeader height=\"5\" colour=\"red\"/>"),
         {"неизвестный атрибут colour"}},
        {"bad number", Wrap("<pageHeader height=\"5mm\"/>"), {"height", "не число \"5mm\""}},
        {"bad choice", Wrap("<page size=\"B5\"/>"), {"неизвестное значение \"B5\""}},
        {"bad colour",
         Wrap(
             "<pageHeader height=\"5\"><rect width=\"1\" height=\"1\" fill=\"rot\"/></pageHeader>"),
         {"неизвестный цвет"}},
        {"bad format",
         Wrap("<pageHeader height=\"5\"><text width=\"1\" height=\"1\" "
              "format=\"0,00\"/></pageHeader>"),
         {"неизвестный формат"}},
        {"data band without source", Wrap("<masterData height=\"5\"/>"), {"source"}},
        {"detail band at the top",
         Wrap("<detailData source=\"s\" height=\"5\"/>"),
         {"неизвестный элемент detailData"}},
        {"expression that does not parse",
         Wrap("<pageHeader height=\"5\">\n<text name=\"Sum\" width=\"1\" height=\"1\">Итого [1 "
              "+]</text></pageHeader>"),
         {"строка 4", "объект Sum", "1 +"}},
        {"expression not closed",
         Wrap("<pageHeader height=\"5\"><text width=\"1\" height=\"1\">[a + "
              "'b]'</text></pageHeader>"),
         {"не закрыта скобка"}},
        {"aggregate outside a footer",
         Wrap("<masterData source=\"s\" height=\"5\"><text name=\"S\" width=\"1\" "
              "height=\"1\">[SUM(x)]</text></masterData>"),
         {"объект S", "SUM", "footer"}},
        {"aggregate over a band not nested",
         Wrap("<masterData name=\"A\" source=\"s\" height=\"5\"><footer height=\"5\">"
              "<text width=\"1\" height=\"1\">[SUM(x, 'B')]</text></footer></masterData>"),
         {"бэнд B функции SUM не вложен в бэнд A"}},
        {"band argument not quoted",
         Wrap("<masterData name=\"A\" source=\"s\" height=\"5\"><footer height=\"5\">"
              "<text width=\"1\" height=\"1\">[SUM(x, A)]</text></footer></masterData>"),
         {"именем бэнда в кавычках"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ErrorText returns "" when nothing is thrown, so in that case every find below fails.
        const std::string error =
            test::ErrorText([&] { (void)ReadReportTemplate(c.xml, "/r/t.xml"); });
        EXPECT_NE(error.find("Ошибка в шаблоне отчёта /r/t.xml"), std::string::npos) << error;
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(ReportTemplate, FilesAndPicturesAreReadRelativeToTheTemplate) {
    const test::TempFolder dir;
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(QString::fromStdString(dir.Str() + "/logo.png")));
    // The stream is a temporary, so the file is written and closed before the statement ends, and
    // the load reads it complete.
    std::ofstream(dir.Path() / "junk.png") << "not a picture";
    // Writes a template whose page header holds one picture with the given relative file, and
    // returns the template's full path.
    const auto write = [&](const std::string& name, const std::string& file) {
        std::ofstream(dir.Path() / name)
            << Wrap("<pageHeader height=\"5\"><picture width=\"9\" height=\"9\" file=\"" + file +
                    "\"/></pageHeader>");
        return (dir.Path() / name).string();
    };
    const ReportTemplate tpl = LoadReportTemplate(write("good.xml", "logo.png"));
    EXPECT_EQ(tpl.PageHeader->Objects.at(0).Proto.Picture.size(), QSize(4, 2));

    const std::string junk = write("junk.xml", "junk.png");
    // junk.png exists but is not an image, and the message reports it in the same words as a
    // missing file.
    EXPECT_NE(test::ErrorText([&] {
                  (void)LoadReportTemplate(junk);
              }).find("junk.png не найден или не содержит рисунка"),
              std::string::npos);
    const std::string missing = (dir.Path() / "none.xml").string();
    // A missing template gives exactly the heading, a colon, CR LF and the reason, with nothing
    // else.
    EXPECT_EQ(test::ErrorText([&] { (void)LoadReportTemplate(missing); }),
              "Ошибка в шаблоне отчёта " + missing + ":\r\nфайл не найден");
}

TEST(ReportExprText, SplitsTextsAndTellsOneNameFromAnExpression) {
    // "[[" gives a literal "[", and a "]" inside quotes does not close the expression, so the four
    // parts are "a [b] ", "x + ']'", " c" and "F(1, 'y')".
    const auto parts = SplitReportText("a [[b] [x + ']'] c[F(1, 'y')]");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].Text, "a [b] ");
    EXPECT_EQ(parts[1].Text, "x + ']'");
    EXPECT_EQ(parts[3].Text, "F(1, 'y')");

    // A single name or a single call counts as one term, even with spaces around it or a quoted
    // bracket inside. Operators, two calls, a quoted literal and INT(a) do not count.
    const struct {
        const char* expr;
        bool single;
    } terms[] = {{"_OMS_PRICE", true}, {" SUM( a , 'b') ", true}, {"F(1) + G(2)", false},
                 {"a * 2", false},     {"INT(a)", false},         {"F(')')", true},
                 {"'text'", false}};
    for (const auto& t : terms) EXPECT_EQ(IsSingleTerm(t.expr), t.single) << t.expr;
    // Spaces outside quotes are removed and those inside a quoted literal are kept, so " a +  ' b
    // c' " becomes "a+' b  c'".
    EXPECT_EQ(CompactExpression(" a +  ' b  c' "), "a+' b  c'");
}

}  // namespace
}  // namespace dvk
