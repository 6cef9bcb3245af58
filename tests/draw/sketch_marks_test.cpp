// What the sketch puts where: texts beside their anchor, arcs bulging outward, opening lines
// meeting at the middle of the side the sash turns about, the opening symbol in the middle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "draw/construction_draw.h"
#include "draw/draw_text.h"
#include "support/sketch_positions.h"

namespace dvk {
namespace {

QImage WhitePage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

bool Inked(const QImage& image, QPoint p, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && qGray(image.pixel(q)) < 160) return true;
        }
    return false;
}

QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
    return box;
}

// Bottom-centre text at 0 degrees stands above its anchor; turned by 90 it reads upward and
// stands to the left, as the texts of the rows below and beside a sketch do.
TEST(SketchMarks, RotatedTextSitsOnTheSketchSideOfItsAnchor) {
    const QPoint anchor(100, 100);
    QSize sizes[2];
    QRect boxes[2];
    for (int k = 0; k < 2; ++k) {
        QImage image = WhitePage(QSize(200, 200));
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        sizes[k] = DrawRotatedText(painter, anchor, QStringLiteral("1400"), -1,
                                   Qt::AlignHCenter | Qt::AlignBottom, k * 90);
        painter.end();
        boxes[k] = InkBox(image);
        ASSERT_FALSE(boxes[k].isEmpty());
    }
    EXPECT_EQ(sizes[0].transposed(), sizes[1]);
    EXPECT_GT(sizes[0].width(), sizes[0].height());
    EXPECT_LE(boxes[0].bottom(), anchor.y());
    EXPECT_NEAR(boxes[0].center().x(), anchor.x(), 2);
    EXPECT_LE(boxes[1].right(), anchor.x());
    EXPECT_NEAR(boxes[1].center().y(), anchor.y(), 2);
}

struct Drawn {
    QImage image;
    SketchPlacement placement;
};

Drawn Draw(const TdvkConstruction& pos) {
    Drawn d{WhitePage(QSize(600, 600)), {}};
    QPainter painter(&d.image);
    d.placement = DrawConstruction(pos, painter, d.image.rect(), {});  // no dimension rows
    painter.end();
    return d;
}

TEST(SketchMarks, ArchBulgesUpToTheTopOfItsBox) {
    const auto arch = test::SketchPositionNamed("arch");
    const Drawn d = Draw(*arch);
    ASSERT_TRUE(d.placement.Drawn);
    const QRect s = d.placement.Sketch;
    EXPECT_TRUE(Inked(d.image, QPoint(s.center().x(), s.top()), 2)) << "the apex";
    // The springing line, 300 of 1500 mm down, is no contour: the arc is above it.
    const int spring = s.top() + s.height() / 5;
    EXPECT_FALSE(Inked(d.image, QPoint(s.center().x(), spring), 3));
}

TEST(SketchMarks, OpeningLinesMeetAtTheMiddleOfTheTurningSide) {
    auto pos = test::MakePosition("1", {.Width = 700, .Height = 1400});
    test::OpenAt(*pos->Flugel1, 0, {{2, 0}});  // opens at the right, turns about the left side
    const Drawn d = Draw(*pos);
    const QRect s = d.placement.Sketch;
    const QPoint apex(s.left(), s.center().y());
    for (const QPoint end : {s.topRight(), s.bottomRight()}) {
        const QPoint quarter = apex + (end - apex) / 4;
        EXPECT_TRUE(Inked(d.image, quarter));
        EXPECT_TRUE(Inked(d.image, apex + (end - apex) * 3 / 4));
    }
    EXPECT_FALSE(Inked(d.image, s.center(), 3)) << "no symbol for picture 0";

    // Without a complect the sash shows its contour only.
    pos->Flugel1->FurnComp.reset();
    const Drawn bare = Draw(*pos);
    EXPECT_FALSE(Inked(bare.image, apex + (s.topRight() - apex) / 4));
}

TEST(SketchMarks, OpeningSymbolCrossesTheMiddle) {
    for (int image = 1; image <= 5; ++image) {
        SCOPED_TRACE(image);
        auto pos = test::MakePosition("1", {.Width = 700, .Height = 1400});
        test::OpenAt(*pos->Flugel1, image, {});
        const Drawn d = Draw(*pos);
        const QRect s = d.placement.Sketch;
        const QPoint c(s.left() + s.width() / 2, s.top() + s.height() / 2);
        // 130 mm wide about the centre of the sash.
        const int half = qRound(65 / d.placement.Scale);
        EXPECT_TRUE(Inked(d.image, c));
        EXPECT_TRUE(Inked(d.image, c - QPoint(half - 2, 0)));
        EXPECT_TRUE(Inked(d.image, c + QPoint(half - 2, 0)));
        // The bar of pictures 4 and 5 hangs below one end.
        const QPoint belowLeft = c + QPoint(-half, half / 2);
        const QPoint belowRight = c + QPoint(half, half / 2);
        EXPECT_EQ(Inked(d.image, belowLeft), image == 5);
        EXPECT_EQ(Inked(d.image, belowRight), image == 4);
    }
}

}  // namespace
}  // namespace dvk
