#include "ui/shape_pictures.h"

#include <QPainter>

#include "draw/construction_draw.h"
#include "model/construction.h"
#include "ui/shape_fields.h"

namespace dvk {

QPixmap ShapePicture(int shape) {
    if (shape < 0 || shape >= kShapeCount) shape = 0;
    // A window of the usual proportions; the arch's rise and the trapezoid's lower side
    // are chosen so that the kind is plain to see at this size.
    const DefaultSize size{1000, 1400};
    const ShapeValues v = ValuesForShape(shape, size);
    TdvkShape sample;
    sample.Width = static_cast<int32_t>(v.W);
    sample.Height = static_cast<int32_t>(v.H);
    sample.Kind = static_cast<ShapeKind>(shape);
    sample.HX = static_cast<int32_t>(v.X);
    sample.HY = static_cast<int32_t>(v.Y);
    if (sample.Kind == ShapeKind::Arch) {
        sample.HX = 300;
        sample.R1 = sample.R2 = static_cast<float>(RadiusFromRise(v.W, 300));
    }
    TdvkConstruction position;
    position.BuildContour(sample, 0);

    QPixmap picture(kShapePictureSize, kShapePictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const SketchPlacement placed = DrawConstruction(
        position, painter, picture.rect().adjusted(4, 4, -4, -4), TdvkSizeOptions{});
    // The two stulp shapes differ only in which sash opens first: its handle, at the
    // meeting edge, tells them apart.
    if (placed.Drawn && position.FlugelMode != SashMode::Single) {
        const QRect box = placed.Sketch;
        const int side = position.FlugelMode == SashMode::TwoRightMain ? 1 : -1;
        const int x = box.center().x() + side * 6;
        const int y = box.center().y();
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(x, y - 2, x, y + 8);
        painter.drawEllipse(QPoint(x, y - 3), 2, 2);
    }
    return picture;
}

}  // namespace dvk
