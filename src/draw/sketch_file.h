#pragma once
// Pictures of a position's sketch (contours and all dimension rows, as the order window shows
// it) on a white page of the given size in pixels of a 96 dpi screen: an image, an SVG
// document, or a file whose extension (.png or .svg, any letter case) picks the format.
// A caption (the workshop's marking: order, position, size), when given, is written under the
// drawing inside the picture. Painting text needs a running QGuiApplication (the offscreen
// platform will do).
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace dvk {

class TdvkConstruction;

// The sizes a sketch file may have, in pixels each way.
constexpr int kMinSketchSide = 50;
constexpr int kMaxSketchSide = 10000;

// Why a sketch cannot be written to path at that size (an extension other than .png or .svg,
// a side outside the limits), or nothing when it can.
std::optional<std::string> SketchFileFault(const std::filesystem::path& path, QSize size);

// A null image for an empty size.
QImage RenderSketchImage(const TdvkConstruction& construction, QSize size,
                         const QString& caption = {});
// A standalone SVG document; title names it (the position, for one).
QByteArray RenderSketchSvg(const TdvkConstruction& construction, QSize size, const QString& title,
                           const QString& caption = {});
// Writes the picture safely (a failed write leaves an old file as it was). Throws dvk::Error
// with the SketchFileFault, or for a failed write ("Ошибка сохранения эскиза!\r\n(<reason>)").
void SaveSketch(const TdvkConstruction& construction, const std::filesystem::path& path, QSize size,
                const QString& caption = {});

}  // namespace dvk
