#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <filesystem>

#include "common/error.h"
#include "draw/construction_draw.h"
#include "draw/sketch_file.h"
#include "support/sketch_positions.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

fs::path ArtifactDir() {
    const fs::path dir = fs::path(DVK_BINARY_DIR) / "test-artifacts" / "draw";
    fs::create_directories(dir);
    return dir;
}

// The box around every pixel that is not white; an empty rectangle for a blank image.
QRect InkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) > 250) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Every shape, in a wide and a tall page: drawn, and centred both ways. The margins differ by
// no more than a thick line and an arrow's reach: beyond the last row, or beyond the box where
// a dimension too short for its arrows has them outside (the flat arch's rise).
TEST(SketchRender, EveryShapeIsDrawnCentredInItsPage) {
    const fs::path dir = ArtifactDir();
    for (const auto& [name, pos] : test::SketchPositions()) {
        for (const QSize size : {QSize(800, 600), QSize(360, 640)}) {
            SCOPED_TRACE(name + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            const QImage image = RenderSketchImage(*pos, size);
            ASSERT_EQ(image.size(), size);
            image.save(QString::fromStdString(
                (dir / (name + "_" + std::to_string(size.width()) + ".png")).string()));
            const QRect ink = InkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << "nothing drawn";
            const int left = ink.left(), right = size.width() - 1 - ink.right();
            const int top = ink.top(), bottom = size.height() - 1 - ink.bottom();
            const int slack = name == "flat-arch" ? 12 : 4;
            EXPECT_NEAR(left, right, slack);
            EXPECT_NEAR(top, bottom, slack);
            EXPECT_GE(std::min(left, right), 5) << "the margin stays clear";
            EXPECT_GE(std::min(top, bottom), 5);
        }
    }
}

// The sketch keeps the position's proportions and fills the room the rows leave it on the
// tighter side; a zoom of 2 halves it about the same centre.
TEST(SketchRender, PlacementKeepsProportionsAndZooms) {
    const auto stulpPos = test::SketchPositionNamed("stulp");  // 1200 x 1400
    const TdvkConstruction& stulp = *stulpPos;
    QImage image(QSize(600, 600), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect target(50, 20, 500, 560);
    const SketchPlacement full = DrawConstruction(stulp, painter, target, TdvkSizeOptions::All());
    ASSERT_TRUE(full.Drawn);
    EXPECT_TRUE(target.contains(full.Sketch));
    EXPECT_NEAR(double(full.Sketch.width()) / full.Sketch.height(), 1200.0 / 1400.0, 0.01);
    EXPECT_NEAR(full.Scale, 1400.0 / full.Sketch.height(), 0.01);

    const SketchPlacement half =
        DrawConstruction(stulp, painter, target, TdvkSizeOptions::All(), 2);
    EXPECT_NEAR(half.Sketch.width(), full.Sketch.width() / 2, 1);
    EXPECT_NEAR(half.Sketch.center().x(), full.Sketch.center().x(), 2);
    EXPECT_NEAR(half.Sketch.center().y(), full.Sketch.center().y(), 2);

    // Without dimensions the sketch takes the room the rows would have needed.
    const SketchPlacement bare = DrawConstruction(stulp, painter, target, {});
    EXPECT_GT(bare.Sketch.height(), full.Sketch.height());
    painter.end();
}

// A printer page of 300 dpi shows the same drawing as the screen, only finer: pens, texts and
// rows grow with the resolution, so the picture covers the same part of the page.
TEST(SketchRender, DrawingFollowsTheDeviceResolution) {
    const auto archPos = test::SketchPositionNamed("arch");
    const TdvkConstruction& arch = *archPos;
    QRect boxes[2];
    int k = 0;
    for (const int dpi : {96, 300}) {
        const QSize size(800 * dpi / 96, 600 * dpi / 96);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawConstruction(arch, painter, QRect(QPoint(0, 0), size), TdvkSizeOptions::All());
        painter.end();
        image.save(QString::fromStdString(
            (ArtifactDir() / ("arch_" + std::to_string(dpi) + "dpi.png")).string()));
        boxes[k++] = InkBox(image);
    }
    // Pens and margins grow by whole device units (3 for 3.125), so allow a percent.
    const double f = 300.0 / 96, tol = 0.01 * 800 * f;
    EXPECT_NEAR(boxes[1].left(), boxes[0].left() * f, tol);
    EXPECT_NEAR(boxes[1].top(), boxes[0].top() * f, tol);
    EXPECT_NEAR(boxes[1].width(), boxes[0].width() * f, tol);
    EXPECT_NEAR(boxes[1].height(), boxes[0].height() * f, tol);
}

TEST(SketchRender, NothingToDrawLeavesThePageBlank) {
    TdvkConstruction empty;
    EXPECT_TRUE(InkBox(RenderSketchImage(empty, QSize(300, 300))).isEmpty());

    const auto stulp = test::SketchPositionNamed("stulp");
    QImage tiny(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    tiny.fill(Qt::white);
    QPainter painter(&tiny);
    // Two rows each way and the margins need more than 40 pixels: no scale would fit.
    EXPECT_FALSE(
        DrawConstruction(*stulp, painter, QRect(0, 0, 40, 40), TdvkSizeOptions::All()).Drawn);
    painter.end();
    EXPECT_TRUE(InkBox(tiny).isEmpty());
}

// A caption goes under the drawing inside the page, with a free band between the two.
TEST(SketchRender, CaptionHasItsOwnRoomUnderTheDrawing) {
    for (const auto& [name, pos] : test::SketchPositions()) {
        SCOPED_TRACE(name);
        const QImage image =
            RenderSketchImage(*pos, QSize(800, 600), QStringLiteral("Заказ 1/25, позиция 001"));
        const auto blankRow = [&image](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) <= 250) return false;
            return true;
        };
        int y = image.height() - 1;
        while (y > 0 && blankRow(y)) --y;
        ASSERT_GT(y, image.height() - 40) << "the caption stands near the bottom";
        while (y > 0 && !blankRow(y)) --y;  // the caption's line
        int gap = 0;
        while (y > 0 && blankRow(y)) --y, ++gap;
        EXPECT_GE(gap, 10) << "the drawing keeps its margin above the caption";
        EXPECT_GT(y, image.height() / 2) << "the drawing is above";
    }
}

// The SVG is a well-formed document of the page's size that carries the dimension texts.
TEST(SketchRender, SvgIsWellFormed) {
    const auto stulp = test::SketchPositionNamed("stulp");
    const QByteArray svg = RenderSketchSvg(*stulp, QSize(800, 600), QStringLiteral("Позиция 002"));
    QFile out(QString::fromStdString((ArtifactDir() / "stulp.svg").string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(svg);
    out.close();

    QXmlStreamReader xml(svg);
    QStringList texts;
    bool sized = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"svg")
            sized = xml.attributes().value("viewBox") == u"0 0 800 600";
        if (xml.isStartElement() && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(sized);
    for (const char* t : {"500", "700", "1200", "1400"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
}

TEST(SketchRender, SaveSketchPicksTheFormatByExtension) {
    const auto rectPos = test::SketchPositionNamed("rectangle");
    const TdvkConstruction& rect = *rectPos;
    const fs::path dir = ArtifactDir();
    SaveSketch(rect, dir / "saved.PNG", QSize(400, 300));
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((dir / "saved.PNG").string()), "PNG"));
    EXPECT_EQ(png.size(), QSize(400, 300));
    SaveSketch(rect, dir / "saved.svg", QSize(400, 300));
    EXPECT_GT(fs::file_size(dir / "saved.svg"), 0u);

    const auto message = [&](const fs::path& path, QSize size) -> std::string {
        try {
            SaveSketch(rect, path, size);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_THAT(message(dir / "saved.jpg", QSize(400, 300)),
                testing::HasSubstr("расширением: .svg или .png"));
    EXPECT_THAT(message(dir / "small.png", QSize(10, 300)),
                testing::HasSubstr("Размер эскиза должен быть от 50 до 10000"));
    EXPECT_FALSE(fs::exists(dir / "small.png"));
    EXPECT_THAT(message(dir / "no-such-folder" / "x.png", QSize(400, 300)),
                testing::StartsWith("Ошибка сохранения эскиза!\r\n("));
}

}  // namespace
}  // namespace dvk
