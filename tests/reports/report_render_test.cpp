// The page painter as every output sees it: the page scaled uniformly with its fonts, the
// sketch object's placeholder and drawing, PDF pages with their texts and paper, and the
// printer's copies.
#include "reports/report_render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "reports/report_export.h"
#include "support/command_output.h"
#include "support/sample_report.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Red needs a strong red channel with weak green and blue, so black text and its grey edges never
// count. Ink is any pixel darker than grey 160, which leaves the white paper out.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsInk(QRgb c) { return qGray(c) < 160; }

// The bounding box of the pixels the test asks for.
template <typename Pred>
QRect Box(const QImage& image, Pred pred) {
    // A null QRect grows to the bounding box as each matching 1x1 rectangle is united in. With no
    // match it stays empty, which the tests check before measuring.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pred(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

ReportPage PageWith(PageObject object, QSizeF size = {210, 297}) {
    ReportPage page;
    page.SizeMm = size;
    page.Objects.push_back(std::move(object));
    return page;
}

// Pixels are millimetres / 25.4 × dpi, rounded. 210 mm at 150 dpi is 1240.2, so 1240, and 297 mm
// is 1753.9, so 1754. At 72 dpi the sheet is 595.3 by 841.9, so 595 by 842.
TEST(ReportRender, ImagesHaveThePaperSizeAtTheirResolution) {
    const struct {
        QSizeF mm;
        int dpi;
        QSize px;
    } cases[] = {
        {{210, 297}, 150, {1240, 1754}},
        {{297, 210}, 150, {1754, 1240}},
        {{210, 297}, 72, {595, 842}},
    };
    for (const auto& c : cases) {
        ReportPage page;
        page.SizeMm = c.mm;
        EXPECT_EQ(RenderReportPageImage(page, c.dpi).size(), c.px) << c.dpi;
    }
}

// 300 dpi is four times 75 dpi, so the ink box of the same text must grow fourfold in both
// directions, within 8 dots.
TEST(ReportRender, TextsScaleWithThePageSoEveryZoomLooksAlike) {
    PageObject text = test::TextObject("Изделие 12", {20, 20, 80, 10}, 0);
    text.Font.SizePt = 12;
    const ReportPage page = PageWith(text);
    const QRect small = Box(RenderReportPageImage(page, 75), IsInk);
    const QRect large = Box(RenderReportPageImage(page, 300), IsInk);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(large.width(), small.width() * 4.0, 8);
    EXPECT_NEAR(large.height(), small.height() * 4.0, 8);
    // 12 pt capitals are about 3 mm tall: at 300 dpi about 35 dots.
    EXPECT_NEAR(large.height(), 12 / 72.0 * 300 * 0.95, 12);
}

// At 150 dpi a millimetre is 5.906 dots, so the box centre at (100, 130) mm lands near (590.6,
// 767.7). The red placeholder must sit there within 3 dots and stay narrower than the 120 mm box,
// which is 708.7 dots.
TEST(ReportRender, UnboundSketchShowsTheRedPlaceholderCentred) {
    const QRectF rect{40, 100, 120, 60};
    const QImage image = RenderReportPageImage(PageWith(test::SketchObject(rect, 0)), 150);
    const QRect red = Box(image, IsRed);
    ASSERT_FALSE(red.isEmpty()) << "no red placeholder";
    const double dotsPerMm = 150 / 25.4;
    const QPointF centre = rect.center() * dotsPerMm;
    EXPECT_NEAR(red.center().x(), centre.x(), 3);
    EXPECT_NEAR(red.center().y(), centre.y(), 3);
    EXPECT_LT(red.width(), rect.width() * dotsPerMm);
}

TEST(ReportRender, BoundSketchDrawsAtScreenScaleClippedToItsBox) {
    const QRectF rect{50, 50, 101.6, 50.8};  // 4 by 2 inches
    PageObject sketch = test::SketchObject(rect, 0);
    sketch.SketchBound = true;
    QRectF seen;
    // The drawing records the rectangle it gets and floods far past it, so the red left in the
    // image shows the clipping to the object's box.
    sketch.Sketch = [&seen](QPainter& painter, const QRectF& r) {
        seen = r;
        painter.fillRect(r.adjusted(-500, -500, 500, 500), QColor(255, 0, 0));
    };
    const QImage image = RenderReportPageImage(PageWith(sketch), 300);
    // 4 by 2 inches arrive as 384 by 192 units, 96 per inch, even though the page renders at 300
    // dpi.
    EXPECT_NEAR(seen.width(), 4 * 96, 1);
    EXPECT_NEAR(seen.height(), 2 * 96, 1);
    const QRect red = Box(image, IsRed);
    // At 300 dpi the box starts at 50 mm, which is 590.6 dots, and spans 101.6 mm, which is 1200
    // dots.
    const QRectF expected(rect.topLeft() * 300 / 25.4, rect.size() * 300 / 25.4);
    EXPECT_NEAR(red.left(), expected.left(), 3);
    EXPECT_NEAR(red.right(), expected.right(), 3);
    EXPECT_NEAR(red.top(), expected.top(), 3);
    EXPECT_NEAR(red.bottom(), expected.bottom(), 3);

    // SketchBound stays true, so no placeholder is drawn, and with no drawing and no frame the
    // object leaves no ink.
    sketch.Sketch = nullptr;
    sketch.Frame = {};
    EXPECT_TRUE(Box(RenderReportPageImage(PageWith(sketch), 75), IsInk).isEmpty())
        << "a bound object without a drawing stays blank";
}

TEST(ReportRender, PicturesKeepTheirProportions) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    PageObject o;
    o.Type = PageObject::Kind::Picture;
    o.Picture = picture;
    o.RectMm = {0, 0, 100, 100};
    const QRect blue = Box(RenderReportPageImage(PageWith(o, {100, 100}), 254),
                           [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; });
    // 100 mm at 254 dpi is 1000 dots: the picture fills the width and half the height, centred.
    EXPECT_NEAR(blue.width(), 1000, 2);
    EXPECT_NEAR(blue.height(), 500, 2);
    EXPECT_NEAR(blue.top(), 250, 2);
}

TEST(ReportRender, PdfHoldsTheTextsOnPagesOfTheirPaper) {
    test::TempFolder dir;
    const std::string file = (dir.Path() / "отчет.pdf").string();
    ASSERT_EQ(ExportReport(test::SampleReport(30, 20), file), std::vector<std::string>{file});
    const std::string info = test::CommandOutput("pdfinfo '" + file + "'");
    EXPECT_THAT(info, ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(info, HasSubstr("(A4)"));
    const std::string text = test::CommandOutput("pdftotext -layout '" + file + "' -");
    // The trailing space in "Изделие 1 " stops it from matching inside "Изделие 10" and the rows
    // after it.
    for (const char* expected : {"Спецификация заказа № 17", "Изделие 1 ", "Изделие 30", "1029,50",
                                 "ЭСКИЗ ИЗДЕЛИЯ", "Страница 2"})
        EXPECT_THAT(text, HasSubstr(expected));
}

TEST(ReportRender, PrinterGetsUncollatedCopies) {
    test::TempFolder dir;
    const QString file = QString::fromStdString((dir.Path() / "print.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    PrintReport(test::SampleReport(30, 20), printer, 2);
    std::string pages;
    // Each page is extracted alone and reduced to 1, 2 or ?. Two uncollated copies print each page
    // twice before the next, giving "1122", where collated copies would give "1212".
    for (int p = 1; p <= 4; ++p) {
        const std::string text =
            test::CommandOutput("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) +
                                " '" + file.toStdString() + "' -");
        pages += text.find("Страница 1") != std::string::npos   ? "1"
                 : text.find("Страница 2") != std::string::npos ? "2"
                                                                : "?";
    }
    EXPECT_EQ(pages, "1122");
    EXPECT_THAT(test::CommandOutput("pdfinfo '" + file.toStdString() + "'"),
                ContainsRegex("Pages: +4\n"));
}

}  // namespace
}  // namespace dvk
