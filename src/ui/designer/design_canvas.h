#pragma once
// DesignCanvas: the template's page as the designer shows it. The bands are stacked top to
// bottom in BandsInOrder's order, each a strip with its caption over its area, the area as
// wide as the page between its margins and as high as the band, to scale. Objects are painted
// by the report painter itself (texts show their raw [expressions], the sketch its red
// placeholder), with the grid's dots under them and the selection's handles over them.
//
// Mouse: a click selects (Ctrl+click adds or removes), a drag on empty band space selects by a
// rubber band, a drag on selected objects moves them, a handle resizes, a band's bottom edge
// sets its height; edges snap to the grid while the document snaps. A double click (or Enter)
// on a text object asks for its text to be edited. Keyboard: Tab and Shift+Tab walk the
// objects (past the last one the focus moves on), the arrows move by a grid step, Shift+arrows
// resize by one, Ctrl+arrows move by 0.1 mm, Delete deletes, Page Up and Page Down make the
// band above or below current (an empty band included). The accessible description names the
// selected object, its band and its place, or the current band.
#include <QRectF>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

#include "ui/designer/design_document.h"

namespace dvk {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument& doc, QWidget* parent = nullptr);

    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;
    [[nodiscard]] int ZoomPercent() const { return zoom_; }
    void SetZoomPercent(int percent);
    // The zoom at which the page fills a viewport of that width.
    void FitWidth(int viewportWidth);
    [[nodiscard]] double PixelsPerMm() const;

    [[nodiscard]] bool ShowsGrid() const { return showGrid_; }
    void SetShowGrid(bool on);

    // Where things are on the widget, in pixels: a band's area (its caption above it) and an
    // object's rectangle; empty when there is no such band or object.
    [[nodiscard]] QRectF BandArea(const BandRef& ref) const;
    [[nodiscard]] QRectF ObjectArea(const ObjectRef& ref) const;
    // The band whose area or caption holds the point.
    [[nodiscard]] std::optional<BandRef> BandAt(QPointF pos) const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void editTextRequested(const ObjectRef& ref);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Strip {
        BandRef Ref;
        double Top = 0;  // the caption's top
        QRectF Area;     // the band's area
    };
    enum class Gesture { None, Pending, Move, Resize, Rubber, BandHeight };

    void Relayout();
    void Describe();
    [[nodiscard]] const Strip* StripOf(const BandRef& ref) const;
    [[nodiscard]] QRectF MmRect(const ObjectRef& ref) const;  // with the gesture applied
    [[nodiscard]] QRectF ToPixels(const Strip& strip, const QRectF& mm) const;
    [[nodiscard]] std::optional<ObjectRef> ObjectAt(QPointF pos) const;
    // The resize handle under the point: the object and the handle (0 top left, clockwise).
    [[nodiscard]] std::optional<std::pair<ObjectRef, int>> HandleAt(QPointF pos) const;
    [[nodiscard]] static std::array<QPointF, 8> Handles(const QRectF& r);
    [[nodiscard]] std::optional<BandRef> BandEdgeAt(QPointF pos) const;
    void PaintStrip(QPainter& painter, const Strip& strip) const;
    void PaintSelection(QPainter& painter) const;
    void FinishGesture();
    void WalkObjects(bool forward, bool& handled);
    void WalkBands(bool down);
    void ArrowKey(int key, Qt::KeyboardModifiers mods);
    [[nodiscard]] QRectF ResizedRect(QPointF pos) const;

    DesignDocument& doc_;
    std::vector<Strip> strips_;
    int zoom_ = 100;
    bool showGrid_ = true;
    double pageWidthPx_ = 0;

    Gesture gesture_ = Gesture::None;
    QPointF pressPos_;
    QPointF currentPos_;
    ObjectRef pressObject_;
    int handle_ = -1;
    BandRef edgeBand_;
    QPointF moveMm_;  // the snapped offset of a move under way
};

}  // namespace dvk
