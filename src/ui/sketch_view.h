#pragma once
// SketchView: the sketch area of an order window: the selected position drawn with its
// dimension rows, or nothing. The position is a link the window keeps current.
#include <QWidget>

namespace dvk {

class TdvkConstruction;

class SketchView final : public QWidget {
    Q_OBJECT
public:
    explicit SketchView(QWidget* parent = nullptr);
    void SetConstruction(const TdvkConstruction* construction);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const TdvkConstruction* construction_ = nullptr;
};

}  // namespace dvk
