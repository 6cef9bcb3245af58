/*
 * Draws a construction sketch and, when a problem text is set, shows it in a red panel under the
 * sketch and outlines the affected sash. SetConstruction and SetProblem only store state in the
 * inner Sketch and request a repaint. paintEvent redraws the whole construction each time, then
 * marks the sash named by markedSash. The construction is held by pointer, so the caller must keep
 * it alive while it is shown, or pass nullptr.
 */
#include "ui/furn_preview.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "draw/construction_draw.h"
#include "model/construction.h"
#include "model/size_grid.h"

namespace dvk {

class FurnPreview::Sketch : public QWidget {
public:
    explicit Sketch(QWidget* parent) : QWidget(parent) {
        setObjectName("previewSketch");
        setMinimumSize(260, 260);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName("Эскиз");
    }
    const TdvkConstruction* construction = nullptr;
    int markedSash = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!construction) return;
        const TdvkSizeOptions options{.Outer = true};
        // DrawConstruction reports where and at what scale it placed the drawing; Mark reuses that
        // placement to land on the same pixels.
        const SketchPlacement placed = DrawConstruction(*construction, painter, rect(), options);
        if (placed.Drawn && markedSash != 0) Mark(painter, placed, options);
    }

private:
    void Mark(QPainter& painter, const SketchPlacement& placed, TdvkSizeOptions options) {
        const TdvkFlugel* sash =
            markedSash == 1 ? construction->Flugel1.get() : construction->Flugel2.get();
        // A missing sash on a single-sash position, or one without points, is not marked.
        if (!sash || sash->Points.empty()) return;
        TdvkSizeGrid grid;
        // The grid is built with the same options as the drawing, so BoxLeft and BoxTop give the
        // sketch's millimetre origin.
        grid.Build(*construction, options);
        const RectMm r = sash->GetFalzRect();
        // Maps millimetres to pixels by offset from the grid box divided by Scale; e.g. Scale 5,
        // BoxLeft 0 and 1000 mm give 200 pixels right of the sketch's left edge.
        const auto x = [&](int32_t mm) {
            return placed.Sketch.left() + static_cast<int>((mm - grid.BoxLeft) / placed.Scale);
        };
        const auto y = [&](int32_t mm) {
            return placed.Sketch.top() + static_cast<int>((mm - grid.BoxTop) / placed.Scale);
        };
        painter.save();
        painter.setPen(QPen(Qt::red, 3));
        // Alpha 40 leaves the sash drawing visible under the red fill.
        painter.setBrush(QColor(255, 0, 0, 40));
        painter.drawRect(QRect(QPoint(x(r.Left), y(r.Top)), QPoint(x(r.Right), y(r.Bottom))));
        painter.restore();
    }
};

FurnPreview::FurnPreview(QWidget* parent) : QWidget(parent), sketch_(new Sketch(this)) {
    setObjectName("preview");
    panel_ = new QLabel(this);
    panel_->setObjectName("previewProblem");
    panel_->setWordWrap(true);
    // Selectable, so the message can be copied.
    panel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panel_->setStyleSheet("QLabel { color: #a00000; background: #fff0f0; padding: 4px; }");
    panel_->setAccessibleName("Ошибка");
    panel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sketch_, 1);
    layout->addWidget(panel_);
}

void FurnPreview::SetConstruction(const TdvkConstruction* construction) {
    sketch_->construction = construction;
    sketch_->update();
}

void FurnPreview::SetProblem(int sashNo, const std::string& text) {
    // An empty text clears the mark whatever sashNo is, and hides the panel.
    problemSash_ = text.empty() ? 0 : sashNo;
    sketch_->markedSash = problemSash_;
    // Messages of the catalog carry Windows line breaks.
    panel_->setText(QString::fromStdString(text).replace("\r\n", "\n"));
    panel_->setVisible(!text.empty());
    sketch_->update();
}

QString FurnPreview::ProblemText() const { return panel_->text(); }

}  // namespace dvk
