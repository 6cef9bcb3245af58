// Record sources as a template nests them (complects inside positions, items inside
// complects), and the sketch bound to the current position.
#include <QImage>
#include <QPainter>

#include "report_provider_fixture.h"

namespace dvk::test {
namespace {

// Walks the positions, and inside each its complects and their items, as a banded template
// does; one line per record.
std::vector<std::string> Walk(TDM_Report& p) {
    std::vector<std::string> lines;
    for (p.First("frdOrderPosSpec"); !p.Eof("frdOrderPosSpec"); p.Next("frdOrderPosSpec")) {
        lines.push_back(Text(p.Variable("_POS_NO")));
        for (p.First("frdFrameFurnCompSpec"); !p.Eof("frdFrameFurnCompSpec");
             p.Next("frdFrameFurnCompSpec")) {
            lines.push_back(" " + Text(p.Variable("_CFCS_FALZSIZE_WIDTH")));
            for (p.First("frdFurnCompItemSpec"); !p.Eof("frdFurnCompItemSpec");
                 p.Next("frdFurnCompItemSpec"))
                lines.push_back("  " + Text(p.Variable("_FCIS_ID")));
        }
    }
    return lines;
}

TEST_F(ReportProviderTest, SourcesNestAndStartOverAtFirst) {
    provider.AttachDocument(&order);
    // 002 is not active; 003 has two sashes and no complect on its first one, so its
    // complects end at once even after a complect is given to the second.
    AddComplect(*order.Items(2).Flugel2, {"A1"});
    const std::vector<std::string> expected = {"001", " 700", "  A1", "  B2", "003"};
    EXPECT_EQ(Walk(provider), expected);
    EXPECT_EQ(Walk(provider), expected);

    // Both complects of a two-sash position, then none.
    AddComplect(*order.Items(2).Flugel1, {"B2"});
    EXPECT_EQ(Walk(provider), (std::vector<std::string>{"001", " 700", "  A1", "  B2", "003",
                                                        " 500", "  B2", " 700", "  A1"}));

    EXPECT_TRUE(provider.HasSource("frdOrderMatList"));
    EXPECT_FALSE(provider.HasSource("frdorderposspec"));
    EXPECT_TRUE(provider.Eof("frdOrderPosSpec"));
    EXPECT_TRUE(provider.Eof("frdSelPosSpec"));
}

TEST_F(ReportProviderTest, ItemsStepBackwardsAndComplectsDoNot) {
    provider.AttachDocument(&order);
    provider.First("frdOrderPosSpec");
    provider.First("frdFrameFurnCompSpec");
    provider.First("frdFurnCompItemSpec");
    provider.Next("frdFurnCompItemSpec");
    provider.Prior("frdFurnCompItemSpec");
    EXPECT_EQ(Text(Var("_FCIS_ID")), "A1");
    provider.Prior("frdFurnCompItemSpec");
    EXPECT_TRUE(provider.Eof("frdFurnCompItemSpec"));
    provider.Prior("frdFrameFurnCompSpec");
    EXPECT_FALSE(provider.Eof("frdFrameFurnCompSpec"));
    // Moving to the next position leaves no complect of the one before.
    provider.Next("frdOrderPosSpec");
    EXPECT_TRUE(provider.Eof("frdFrameFurnCompSpec"));
    EXPECT_EQ(Text(Var("_CFCS_FURNSYS")), "");
}

TEST_F(ReportProviderTest, SketchDrawsACopyOfTheCurrentPosition) {
    provider.AttachDocument(&order);
    EXPECT_FALSE(provider.BindSketch());
    provider.First("frdOrderPosSpec");
    const SketchPainter sketch = provider.BindSketch();
    ASSERT_TRUE(sketch);
    provider.Detach();
    order.Clear();  // the painter owns what it draws

    // A PDF page has 1200 dots per inch; the report gives the sketch screen-sized units there
    // too, and the drawing must still fit.
    for (const int dpi : {96, 1200}) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            sketch(painter, QRectF(10, 10, 180, 180));
        }
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 100) << dpi;
    }
}

TEST_F(ReportProviderTest, DetachForgetsTheDocumentAndTheMaterialList) {
    provider.AttachDocument(&order);
    provider.First("frdOrderPosSpec");
    (void)Call("_INIT_ORDERMATLIST", {"SORT_BY_NAME"});
    provider.Detach();
    provider.First("frdOrderPosSpec");
    provider.First("frdOrderMatList");
    EXPECT_TRUE(provider.Eof("frdOrderPosSpec"));
    EXPECT_TRUE(provider.Eof("frdOrderMatList"));
    EXPECT_EQ(Text(Var("_ORDER_NO")), "");
    EXPECT_EQ(Text(Var("_DVK_FIRMNAME")), "Фирма");
}

}  // namespace
}  // namespace dvk::test
