/*
 * Renders a construction's sketch on a white page of a given pixel size, as a PNG image or an SVG
 * document, and saves it under a name whose extension chooses the format. PaintPage is the
 * painting path both formats share: it takes a caption line off the bottom and hands the rest to
 * DrawConstruction with every dimension row. SketchFileFault checks the extension and the size
 * before anything is rendered. SaveSketch builds the whole file in memory, then writes it in one
 * atomic step.
 */
#include "draw/sketch_file.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "draw/construction_draw.h"
#include "draw/sketch_style.h"
#include "model/construction.h"

namespace dvk {
namespace {

constexpr int kScreenDpi = 96;
constexpr double kInchesPerMetre = 39.37007874;

void PaintPage(const TdvkConstruction& construction, QPainter& painter, QSize size,
               const QString& caption) {
    const QRect page(QPoint(0, 0), size);
    painter.fillRect(page, Qt::white);
    QRect drawing = page;
    if (!caption.isEmpty()) {
        // The caption's line, a little larger than the dimensions' lettering, is taken off the
        // bottom of the page; the drawing gets the rest, with its own margin above the line.
        const SketchStyle style = SketchStyle::For(painter, QSizeF(size));
        QFont font = style.Font;
        // Integer arithmetic: a 15 px font becomes 18 px.
        font.setPixelSize(font.pixelSize() * 6 / 5);
        const int line = static_cast<int>(std::ceil(QFontMetricsF(font).height()));
        drawing.setBottom(page.bottom() - line - style.Margin);
        painter.save();
        painter.setFont(font);
        painter.setPen(style.Ink);
        painter.drawText(QRect(0, drawing.bottom() + 1, size.width(), line),
                         Qt::AlignCenter | Qt::TextSingleLine, caption);
        painter.restore();
    }
    DrawConstruction(construction, painter, drawing, TdvkSizeOptions::All(), 1);
}

bool IsSvg(const std::filesystem::path& path) {
    // Upper-casing makes ".svg" and ".Svg" match alike.
    return UpperCase(path.extension().string()) == ".SVG";
}

}  // namespace

QImage RenderSketchImage(const TdvkConstruction& construction, QSize size, const QString& caption) {
    // An empty size yields a null image, which QImage::save then fails to write.
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    // 96 × 39.37007874 is about 3779.53; the +0.5 before truncation gives 3780.
    const int dotsPerMetre = static_cast<int>(kScreenDpi * kInchesPerMetre + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    PaintPage(construction, painter, size, caption);
    painter.end();
    return image;
}

QByteArray RenderSketchSvg(const TdvkConstruction& construction, QSize size, const QString& title,
                           const QString& caption) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // A view box equal to the size makes one painter unit one SVG user unit.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kScreenDpi);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Эскиз изделия"));
    QPainter painter(&svg);
    PaintPage(construction, painter, size, caption);
    painter.end();
    return bytes;
}

std::optional<std::string> SketchFileFault(const std::filesystem::path& path, QSize size) {
    const std::string ext = UpperCase(path.extension().string());
    if (ext != ".PNG" && ext != ".SVG")
        return "Формат файла эскиза определяется расширением: .svg или .png (указан файл \"" +
               PathText(path) + "\")";
    for (const int side : {size.width(), size.height()})
        if (side < kMinSketchSide || side > kMaxSketchSide)
            return "Размер эскиза должен быть от " + std::to_string(kMinSketchSide) + " до " +
                   std::to_string(kMaxSketchSide) + " точек по каждой стороне, указано " +
                   std::to_string(size.width()) + " × " + std::to_string(size.height());
    return std::nullopt;
}

void SaveSketch(const TdvkConstruction& construction, const std::filesystem::path& path, QSize size,
                const QString& caption) {
    // Checked here too, so a direct call with a bad path or size throws before any rendering.
    if (const auto fault = SketchFileFault(path, size)) throw Error(*fault);
    QByteArray bytes;
    if (IsSvg(path)) {
        bytes = RenderSketchSvg(construction, size,
                                QString::fromStdString("Позиция " + construction.PosNo), caption);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory, so a failed encoding throws before the file is touched.
        if (!RenderSketchImage(construction, size, caption).save(&buffer, "PNG"))
            throw Error("Не удалось построить изображение эскиза в формате PNG");
    }
    try {
        WriteFileAtomically(path, bytes.toStdString());
    } catch (const Error& e) {
        // The write failure's own text is kept in brackets after the sketch-specific heading.
        throw Error(std::string("Ошибка сохранения эскиза!\r\n(") + e.what() + ")");
    }
}

}  // namespace dvk
