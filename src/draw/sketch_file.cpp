#include "draw/sketch_file.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "draw/construction_draw.h"
#include "model/construction.h"

namespace dvk {
namespace {

constexpr int kScreenDpi = 96;
constexpr double kInchesPerMetre = 39.37007874;

void PaintPage(const TdvkConstruction& construction, QPainter& painter, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    DrawConstruction(construction, painter, QRect(QPoint(0, 0), size), TdvkSizeOptions::All(), 1);
}

bool IsSvg(const std::filesystem::path& path) {
    return UpperCase(path.extension().string()) == ".SVG";
}

}  // namespace

QImage RenderSketchImage(const TdvkConstruction& construction, QSize size) {
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(kScreenDpi * kInchesPerMetre + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    PaintPage(construction, painter, size);
    painter.end();
    return image;
}

QByteArray RenderSketchSvg(const TdvkConstruction& construction, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kScreenDpi);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Эскиз изделия"));
    QPainter painter(&svg);
    PaintPage(construction, painter, size);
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

void SaveSketch(const TdvkConstruction& construction, const std::filesystem::path& path,
                QSize size) {
    if (const auto fault = SketchFileFault(path, size)) throw Error(*fault);
    QByteArray bytes;
    if (IsSvg(path)) {
        bytes = RenderSketchSvg(construction, size,
                                QString::fromStdString("Позиция " + construction.PosNo));
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderSketchImage(construction, size).save(&buffer, "PNG"))
            throw Error("Не удалось построить изображение эскиза в формате PNG");
    }
    try {
        WriteFileAtomically(path, bytes.toStdString());
    } catch (const Error& e) {
        throw Error(std::string("Ошибка сохранения эскиза!\r\n(") + e.what() + ")");
    }
}

}  // namespace dvk
