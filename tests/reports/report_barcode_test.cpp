// Bar code objects from the template to the page: what the library makes of the data, how the
// bars sit in their box, what a refused value prints, and what the plain formats get.
#include "reports/report_barcode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reports/report_layout.h"
#include "reports/report_plain_export.h"
#include "reports/report_render.h"
#include "reports/report_template.h"
#include "support/error_text.h"

namespace dvk {
namespace {

using ::testing::HasSubstr;

// Ink is dark grey with little red, so the red reason text printed for refused data never counts
// as bars.
bool IsInk(QRgb c) { return qGray(c) < 100 && qRed(c) < 100; }
// Strong red with weak green and blue: the colour the refusal test looks for.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// The result of a scan: the bounding box of the matching pixels, which stays empty if none match,
// and how many of them fell outside the allowed rectangle.
struct Pixels {
    QRect Box;        // around the pixels found
    int Outside = 0;  // of them, how many lie outside the allowed rectangle
};

// Visits every pixel and unites a 1x1 rectangle into Box for each match. With no match Box stays
// null, which the isEmpty checks below rely on.
template <typename Pred>
Pixels Find(const QImage& image, const QRect& allowed, Pred pred) {
    Pixels p;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pred(image.pixel(x, y))) {
                p.Box |= QRect(x, y, 1, 1);
                if (!allowed.contains(x, y)) ++p.Outside;
            }
    return p;
}

// Builds a barcode page object directly, without a template: the data goes in Text and the
// rectangle is in millimetres.
PageObject Barcode(const std::string& type, const std::string& data, const QRectF& rectMm) {
    PageObject o;
    o.Type = PageObject::Kind::Barcode;
    o.BarcodeType = type;
    o.Text = data;
    o.RectMm = rectMm;
    return o;
}

// 254 dpi: ten dots to the millimetre.
QImage Render(const PageObject& o) {
    ReportPage page;
    page.SizeMm = {100, 100};
    page.Objects.push_back(o);
    return RenderReportPageImage(page, 254);
}

// Converts millimetres to dots at that scale. For example, {10, 20, 60, 25} mm becomes x 100, y
// 200, 600 x 250 dots.
QRect Dots(const QRectF& mm) { return QRectF(mm.topLeft() * 10, mm.size() * 10).toRect(); }

// Valid data must give the listed human-readable line and bars that lie within the symbol's size.
// Refused data must give a reason, without an "Error " prefix and without bars.
TEST(ReportBarcode, EncodesWhatEachSymbologyAcceptsAndNamesTheReasonOtherwise) {
    const struct {
        const char* type;
        std::string data;
        const char* text;   // the human-readable line
        const char* error;  // a part of the reason, "" for none
    } cases[] = {
        {"code128", "ORDER-12", "ORDER-12", ""},
        {"ean13", "460123456789", "4601234567893", ""},  // the check digit added
        {"code39", "abc-1", "*ABC-1*", ""},
        {"qr", "Заказ 17", "", ""},
        {"datamatrix", "Заказ 17", "", ""},
        {"pdf417", "Заказ 17", "", ""},
        {"ean13", "46012345678X", "", "Invalid character"},
        {"ean13", "4601234567890", "", "Invalid check digit"},
        {"code128", "", "", "No input data"},
        {"code128", "Заказ", "", "Invalid character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        const ReportBarcodeSymbol s = EncodeReportBarcode(c.type, c.data);
        // An empty error text marks a case that must succeed.
        if (*c.error) {
            EXPECT_THAT(s.Error, HasSubstr(c.error));
            EXPECT_THAT(s.Error, ::testing::Not(HasSubstr("Error ")));
            EXPECT_TRUE(s.Bars.empty());
            continue;
        }
        EXPECT_EQ(s.Error, "");
        EXPECT_EQ(s.Text, c.text);
        ASSERT_FALSE(s.Bars.empty());
        // Each bar must lie within the symbol's own size, allowing a thousandth for rounding.
        for (const QRectF& bar : s.Bars)
            EXPECT_TRUE(QRectF(QPointF(), s.Size).adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(bar));
    }
}

// The box spans 10 to 70 mm across and 20 to 45 mm down, so ink is expected from x 100 to 700 and
// y 200 to 450 dots. The bottom has a wider allowance because it is set by text rather than bars.
TEST(ReportBarcode, LinearCodesFillTheirBoxAboveTheirLine) {
    const QRectF rect{10, 20, 60, 25};
    const QImage image = Render(Barcode("code128", "ORDER-12345", rect));
    const Pixels ink = Find(image, Dots(rect), IsInk);
    EXPECT_EQ(ink.Outside, 0);
    EXPECT_NEAR(ink.Box.left(), 100, 2);
    EXPECT_NEAR(ink.Box.right(), 700, 2);
    EXPECT_NEAR(ink.Box.top(), 200, 2);
    // The human-readable line sits at the bottom of the box.
    EXPECT_NEAR(ink.Box.bottom(), 450, 15);
    // A 3 mm strip at the foot of the box holds the text. Its ink spans under 400 of the 600 dots,
    // which bars across the full width would not.
    const Pixels line = Find(image.copy(QRect(100, 420, 600, 30)), QRect(0, 0, 600, 30), IsInk);
    EXPECT_LT(line.Box.width(), 400) << "the line is text, not bars";

    PageObject bare = Barcode("code128", "ORDER-12345", rect);
    bare.BarcodeShowText = false;
    const QImage bars = Render(bare);
    const Pixels lower = Find(bars.copy(QRect(100, 420, 600, 30)), QRect(0, 0, 600, 30), IsInk);
    // With the text turned off, bars fill the same strip across all 600 dots.
    EXPECT_NEAR(lower.Box.width(), 600, 2) << "without the line the bars reach the bottom";
}

// In a 60 x 30 mm box the square symbol takes the shorter side, 30 mm or 300 dots. Its centre lies
// at 10 + 60/2 = 40 mm, which is 400 dots.
TEST(ReportBarcode, TwoDimensionalCodesKeepSquareModulesCentred) {
    for (const char* type : {"qr", "datamatrix"}) {
        SCOPED_TRACE(type);
        const QRectF rect{10, 20, 60, 30};
        const Pixels ink =
            Find(Render(Barcode(type, "Заказ 17, изделие 3", rect)), Dots(rect), IsInk);
        EXPECT_EQ(ink.Outside, 0);
        EXPECT_NEAR(ink.Box.height(), 300, 2);
        EXPECT_NEAR(ink.Box.width(), 300, 2);
        EXPECT_NEAR(ink.Box.center().x(), 400, 2);
    }
}

// An ean13 with letters and an empty code128 must render without throwing and show red text inside
// the box.
TEST(ReportBarcode, RefusedDataPrintsTheReasonInRedAndThePageStillRenders) {
    for (const auto& [type, data] : {std::pair{"ean13", "12AB"}, std::pair{"code128", ""}}) {
        SCOPED_TRACE(type);
        const QRectF rect{10, 20, 80, 20};
        PageObject o = Barcode(type, data, rect);
        // The box gets a thin black frame. The check below shrinks the box by 5 dots (0.5 mm) on
        // each side so the frame's own ink is left out.
        o.Frame = {true, true, true, true, 0.2, Qt::black};
        QImage image;
        ASSERT_NO_THROW(image = Render(o));
        const Pixels red = Find(image, Dots(rect), IsRed);
        EXPECT_FALSE(red.Box.isEmpty());
        EXPECT_EQ(red.Outside, 0);
        // Inside the frame nothing is black: no bars.
        const QImage inside = image.copy(Dots(rect).adjusted(5, 5, -5, -5));
        EXPECT_TRUE(Find(inside, inside.rect(), IsInk).Box.isEmpty());
    }
}

// A barcode's text may contain bracketed expressions, which layout evaluates: 46012345678[1+2]
// becomes 460123456783. The CSV export gets the evaluated texts joined by ';' and ended with CRLF.
TEST(ReportBarcode, TemplateDataIsATextWithExpressionsAndPlainFormatsGetIt) {
    const ReportTemplate tpl = ReadReportTemplate(
        R"(<report><reportTitle height="30">)"
        R"(<barcode name="Code" left="5" width="60" height="20" type="ean13" showText="false" )"
        R"(frame="all" fill="#ffff00">46012345678[1+2]</barcode>)"
        R"(<barcode left="70" width="30" height="30" type="qr">Стр. [PAGE] из [TOTALPAGES]</barcode>)"
        R"(</reportTitle></report>)",
        "/tmp/b.xml");
    const ReportObject& code = tpl.TitleBand->Objects.at(0);
    EXPECT_EQ(code.Proto.BarcodeType, "ean13");
    EXPECT_FALSE(code.Proto.BarcodeShowText);
    EXPECT_TRUE(code.Proto.Frame.Left && code.Proto.Fill == QColor(255, 255, 0));
    // An unnamed object is named after its kind and its place in the band, and showText defaults
    // to true.
    EXPECT_EQ(tpl.TitleBand->Objects.at(1).Proto.Name, "barcode2");
    EXPECT_TRUE(tpl.TitleBand->Objects.at(1).Proto.BarcodeShowText);

    const ReportDocument doc = LayoutReport(tpl, nullptr);
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(doc.Pages[0].Objects.at(0).Text, "460123456783");
    EXPECT_EQ(doc.Pages[0].Objects.at(1).Text, "Стр. 1 из 1");
    EXPECT_EQ(ReportCsv(doc), "460123456783;Стр. 1 из 1\r\n");
}

TEST(ReportBarcode, TemplateErrorsNameTheLineAndTheProblem) {
    const struct {
        const char* object;
        const char* problem;
    } cases[] = {
        {R"(<barcode width="9" height="9" type="upc">1</barcode>)",
         "атрибут type: неизвестное значение \"upc\" (допустимы code128, ean13, qr, datamatrix, "
         "code39, pdf417)"},
        {R"(<barcode width="9" height="9" bold="true">1</barcode>)", "неизвестный атрибут bold"},
        {R"(<barcode width="9" height="9">[1+</barcode>)", "объект barcode1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string error = test::ErrorText([&] {
            (void)ReadReportTemplate(std::string("<report>\n<reportTitle height=\"30\">\n") +
                                         c.object + "\n</reportTitle></report>",
                                     "/tmp/b.xml");
        });
        EXPECT_THAT(error, HasSubstr("/tmp/b.xml, строка 3"));
        EXPECT_THAT(error, HasSubstr(c.problem));
    }
}

}  // namespace
}  // namespace dvk
