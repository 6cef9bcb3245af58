/*
 * Paints the construction it was last given, with all size options, inset 4 pixels, or leaves the
 * base background when none is set. A left-button release inside the widget emits Clicked. The
 * pointer is only borrowed: the owner must reset it before the construction goes away.
 */
#include "ui/sketch_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "draw/construction_draw.h"

namespace dvk {

SketchView::SketchView(QWidget* parent) : QWidget(parent) {
    setObjectName("Sketch");
    setAccessibleName("Эскиз позиции");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(160, 160);
}

void SketchView::SetConstruction(const TdvkConstruction* construction) {
    construction_ = construction;
    // Repaints so a changed or cleared link shows at once.
    update();
}

void SketchView::paintEvent(QPaintEvent*) {
    if (!construction_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawConstruction(*construction_, painter, rect().adjusted(4, 4, -4, -4),
                     TdvkSizeOptions::All());
}

void SketchView::mouseReleaseEvent(QMouseEvent* event) {
    // Checking the release point lets a press dragged out of the view end without a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

}  // namespace dvk
