// A sketch stays legible whatever it is drawn on: lettering that grows with the picture and
// never falls below the smallest readable size, rows that keep clear of each other, a margin
// at the picture's edges, and an opening symbol inside its sash.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "common/datetime.h"
#include "documents/order.h"
#include "draw/construction_draw.h"
#include "model/opening_symbol.h"
#include "support/recording_prompt.h"
#include "support/sketch_positions.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

QImage WhitePage(QSize size, int dpi = 96) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

QRect InkBox(const QImage& image, const QRect& within) {
    QRect box;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

struct Subject {
    std::string name;
    const TdvkConstruction* position;
};

// The eight shapes of the drawing tests and every position of the demo orders.
const std::vector<Subject>& Subjects() {
    static RecordingPrompt prompt;
    static FixedClock clock(MakeDate(2025, 4, 1));
    static std::vector<test::SketchPosition> shapes = test::SketchPositions();
    static std::vector<std::unique_ptr<TdvkOrder>> orders;
    static std::vector<Subject> all;
    if (!all.empty()) return all;
    for (const auto& s : shapes) all.push_back({s.name, s.position.get()});
    for (const auto& entry :
         fs::directory_iterator(fs::path(DVK_SOURCE_DIR) / "data/demo-orders")) {
        if (entry.path().extension() != ".dfo370") continue;
        auto order = std::make_unique<TdvkOrder>(prompt, clock);
        if (!order->LoadFromFile(entry.path())) continue;
        for (int i = 0; i < order->Count(); ++i)
            all.push_back(
                {entry.path().stem().string() + "/" + order->Items(i).PosNo, &order->Items(i)});
        orders.push_back(std::move(order));
    }
    return all;
}

TEST(SketchLegibility, DemoOrdersAreThere) { EXPECT_GE(Subjects().size(), 8u + 12u); }

// No text of a row reaches another dimension's text or arrowheads, and no arrowhead reaches
// one of another row: checked on the laid-out boxes of every shape and demo position at a
// small, a usual and a large picture.
TEST(SketchLegibility, RowsKeepClearOfEachOther) {
    for (const Subject& s : Subjects()) {
        for (const QSize size : {QSize(360, 640), QSize(800, 600), QSize(1600, 1200)}) {
            SCOPED_TRACE(s.name + " " + std::to_string(size.width()));
            QImage image = WhitePage(size);
            QPainter painter(&image);
            const SketchLayout layout =
                LayOutConstruction(*s.position, painter, image.rect(), TdvkSizeOptions::All());
            painter.end();
            ASSERT_TRUE(layout.Placement.Drawn);
            const auto& marks = layout.Marks;
            for (size_t i = 0; i < marks.size(); ++i)
                for (size_t j = 0; j < marks.size(); ++j) {
                    const DimensionMarks &a = marks[i], &b = marks[j];
                    const std::string pair = a.Text.toStdString() + " / " + b.Text.toStdString();
                    for (const QRectF& arrow : b.ArrowBoxes)
                        EXPECT_FALSE(a.TextBox.intersects(arrow)) << pair;
                    if (i == j) continue;
                    EXPECT_FALSE(a.TextBox.intersects(b.TextBox)) << pair;
                    if (a.Row == b.Row && a.Horizontal == b.Horizontal) continue;
                    for (const QRectF& x : a.ArrowBoxes)
                        for (const QRectF& y : b.ArrowBoxes) EXPECT_FALSE(x.intersects(y)) << pair;
                }
        }
    }
}

// Drawn, the picture keeps its margin free at every edge, and its dimension texts are as tall
// as laid out: twice as tall on a page twice the size, never below 8 points on a screen.
TEST(SketchLegibility, TextsGrowWithThePictureInsideTheMargin) {
    for (const Subject& s : Subjects()) {
        double digits[2] = {0, 0};
        for (const int k : {0, 1}) {
            const QSize size = QSize(800, 600) * (k + 1);
            SCOPED_TRACE(s.name + " " + std::to_string(size.width()));
            QImage image = WhitePage(size);
            QPainter painter(&image);
            const SketchLayout layout =
                LayOutConstruction(*s.position, painter, image.rect(), TdvkSizeOptions::All());
            DrawConstruction(*s.position, painter, image.rect(), TdvkSizeOptions::All());
            painter.end();
            const int margin = layout.Style.Margin;
            const QRect ink = InkBox(image, image.rect());
            EXPECT_GE(ink.left(), margin - 1);
            EXPECT_GE(ink.top(), margin - 1);
            EXPECT_LE(ink.right(), size.width() - margin);
            EXPECT_LE(ink.bottom(), size.height() - margin);
            for (const DimensionMarks& m : layout.Marks) {
                if (!m.Horizontal) continue;
                const QRect box = m.TextBox.translated(layout.Origin).toAlignedRect();
                digits[k] = std::max(digits[k], double(InkBox(image, box).height()));
            }
        }
        SCOPED_TRACE(s.name);
        EXPECT_GE(digits[0], 8 / 72.0 * 96 * 0.7) << "digits of an 8-point font";
        EXPECT_NEAR(digits[1] / digits[0], 2, 0.25);
    }
}

// The smallest lettering: 8 points on a screen, 3.5 mm on paper, in the painter's units
// whatever its device's resolution and transformation.
TEST(SketchLegibility, SmallestLetteringFollowsTheMedium) {
    struct Case {
        int dpi;
        double zoom;
        SketchMedium medium;
        double mm;
    };
    const Case cases[] = {
        {96, 1, SketchMedium::Screen, 8 / 72.0 * 25.4},
        {96, 1, SketchMedium::Print, 3.5},
        {300, 1, SketchMedium::Print, 3.5},
        {300, 300 / 96.0, SketchMedium::Print, 3.5},
        {300, 300 / 96.0, SketchMedium::Auto, 8 / 72.0 * 25.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " " + std::to_string(c.zoom));
        QImage image = WhitePage(QSize(400, 400), c.dpi);
        QPainter painter(&image);
        painter.scale(c.zoom, c.zoom);
        const SketchStyle style = SketchStyle::For(painter, QSizeF(100, 100), c.medium);
        const double unitsPerMm = c.dpi / 25.4 / c.zoom;
        EXPECT_NEAR(style.Font.pixelSize(), c.mm * unitsPerMm, 1.0);
        EXPECT_GE(style.RowHeight, style.TextBoxHeight() + 2 * style.Spread);
    }
}

// Every sash of every shape and demo position, with each opening picture: the symbol's ends
// lie inside the contour (the triangle's box centre lies on its sloping side).
TEST(SketchLegibility, OpeningSymbolStaysInsideTheSash) {
    for (const Subject& s : Subjects()) {
        auto copy = std::make_unique<TdvkConstruction>();
        copy->AssignFrom(*s.position);
        for (TdvkFlugel* sash : {copy->Flugel1.get(), copy->Flugel2.get()}) {
            if (sash->Points.empty()) continue;
            const std::vector<PointD> outline = SashOutline(*sash);
            for (int image = 1; image <= 5; ++image) {
                SCOPED_TRACE(s.name + " picture " + std::to_string(image));
                test::OpenAt(*sash, image, {});
                const auto segments = OpeningSymbolSegments(*sash);
                ASSERT_FALSE(segments.empty());
                for (const SegmentD& seg : segments) {
                    EXPECT_TRUE(InsidePolygon(outline, seg.A));
                    EXPECT_TRUE(InsidePolygon(outline, seg.B));
                }
            }
        }
    }
}

}  // namespace
}  // namespace dvk
