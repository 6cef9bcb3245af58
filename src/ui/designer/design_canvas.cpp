// The canvas's layout, painting and what it tells screen readers. Mouse and keyboard are in
// design_canvas_input.cpp.
#include "ui/designer/design_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "reports/report_render.h"

namespace dvk {
namespace {

// These are screen pixels, unaffected by zoom: the padding around the page, the caption strip
// above each band, the gap between strips and the size of a selection handle.
constexpr double kPadPx = 16;
constexpr double kCaptionPx = 18;
constexpr double kStripGapPx = 4;
constexpr double kHandlePx = 6;

// Six significant digits with a decimal comma: 12.5 reads "12,5 мм".
QString Mm(double value) { return QString::number(value, 'g', 6).replace('.', ',') + " мм"; }

const char* KindTitle(PageObject::Kind kind) {
    switch (kind) {
        case PageObject::Kind::Text:
            return "текст";
        case PageObject::Kind::Line:
            return "линия";
        case PageObject::Kind::Rect:
            return "прямоугольник";
        case PageObject::Kind::Picture:
            return "рисунок";
        case PageObject::Kind::Sketch:
            return "эскиз створки";
        case PageObject::Kind::Barcode:
            return "штрихкод";
    }
    return "";
}

}  // namespace

DesignCanvas::DesignCanvas(DesignDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("designCanvas");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName("Макет отчета");
    // A document change rebuilds the layout and the description. A selection change only repaints
    // and re-describes, because it moves no strip.
    connect(&doc_, &DesignDocument::changed, this, [this] {
        Relayout();
        Describe();
    });
    connect(&doc_, &DesignDocument::selectionChanged, this, [this] {
        Describe();
        update();
    });
    Relayout();
    Describe();
}

// Zoom percent times dots per inch, divided by 25.4 mm per inch. For example, 100 % at 96 dpi
// gives about 3.78 px per mm.
double DesignCanvas::PixelsPerMm() const { return zoom_ / 100.0 * logicalDpiX() / 25.4; }

void DesignCanvas::SetZoomPercent(int percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    Relayout();
}

// Solves for the zoom at which the page plus padding on both sides fits the viewport. Example: a
// 210 mm page at 96 dpi takes about 7.94 px per percent, so a 1000 px viewport gives (1000 − 32) /
// 7.94 ≈ 121 %, truncated and then clamped.
void DesignCanvas::FitWidth(int viewportWidth) {
    const double pageMm = doc_.Template().Page.SizeMm.width();
    const double perPercent = pageMm * logicalDpiX() / 25.4 / 100.0;
    SetZoomPercent(static_cast<int>((viewportWidth - 2 * kPadPx) / perPercent));
}

void DesignCanvas::SetShowGrid(bool on) {
    showGrid_ = on;
    update();
}

// Lays out the bands top to bottom in BandsInOrder order. Each strip is a caption kCaptionPx high
// followed by the band area, with kStripGapPx between strips; the area spans the width between the
// page margins, starting at the left margin.
void DesignCanvas::Relayout() {
    const ReportTemplate& tpl = doc_.Template();
    const double ppm = PixelsPerMm();
    pageWidthPx_ = tpl.Page.SizeMm.width() * ppm;
    const double left = kPadPx + tpl.Page.LeftMm * ppm;
    const double width = (tpl.Page.SizeMm.width() - tpl.Page.LeftMm - tpl.Page.RightMm) * ppm;
    strips_.clear();
    double y = kPadPx;
    for (const BandRef& ref : BandsInOrder(tpl)) {
        const double height = FindBand(tpl, ref)->HeightMm * ppm;
        strips_.push_back({ref, y, QRectF(left, y + kCaptionPx, width, height)});
        y += kCaptionPx + height + kStripGapPx;
    }
    // A fixed size tied to the content makes the widget grow and shrink with the zoom and the band
    // heights.
    setFixedSize(sizeHint());
    update();
}

QSize DesignCanvas::sizeHint() const {
    // With no bands the canvas still keeps room for four caption heights, where the empty-report
    // hint is drawn.
    const double bottom = strips_.empty() ? kPadPx + 4 * kCaptionPx : strips_.back().Area.bottom();
    return QSize(static_cast<int>(pageWidthPx_ + 2 * kPadPx), static_cast<int>(bottom + kPadPx));
}

const DesignCanvas::Strip* DesignCanvas::StripOf(const BandRef& ref) const {
    for (const Strip& strip : strips_)
        if (strip.Ref == ref) return &strip;
    return nullptr;
}

QRectF DesignCanvas::BandArea(const BandRef& ref) const {
    const Strip* strip = StripOf(ref);
    return strip ? strip->Area : QRectF();
}

// The millimetre rect is relative to the top left of the band area.
QRectF DesignCanvas::ToPixels(const Strip& strip, const QRectF& mm) const {
    const double ppm = PixelsPerMm();
    return {strip.Area.left() + mm.left() * ppm, strip.Area.top() + mm.top() * ppm,
            mm.width() * ppm, mm.height() * ppm};
}

QRectF DesignCanvas::ObjectArea(const ObjectRef& ref) const {
    const Strip* strip = StripOf(ref.band);
    if (!strip || !FindObject(doc_.Template(), ref)) return {};
    return ToPixels(*strip, MmRect(ref));
}

std::optional<BandRef> DesignCanvas::BandAt(QPointF pos) const {
    // A hit counts from the top of the caption to the bottom of the band, across the whole page
    // width including the margins. The gaps between strips hit nothing.
    for (const Strip& strip : strips_)
        if (pos.y() >= strip.Top && pos.y() <= strip.Area.bottom() && pos.x() >= kPadPx &&
            pos.x() <= kPadPx + pageWidthPx_)
            return strip.Ref;
    return std::nullopt;
}

// During a move every selected object is shifted by moveMm_; during a resize only the pressed
// object takes ResizedRect. ref must resolve, because FindObject is dereferenced.
QRectF DesignCanvas::MmRect(const ObjectRef& ref) const {
    const QRectF rect = FindObject(doc_.Template(), ref)->Proto.RectMm;
    if (gesture_ == Gesture::Move && doc_.IsSelected(ref)) return rect.translated(moveMm_);
    if (gesture_ == Gesture::Resize && ref == pressObject_) return ResizedRect(currentPos_);
    return rect;
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(160, 160, 160));
    // The white page runs down to the widget's height minus the padding, so it covers every strip.
    const QRectF page(kPadPx, kPadPx, pageWidthPx_, height() - 2 * kPadPx);
    painter.fillRect(page, Qt::white);
    if (strips_.empty()) {
        // An empty report still shows its page, and says where its content comes from.
        painter.setPen(Qt::darkGray);
        painter.drawText(page, Qt::AlignCenter | Qt::TextWordWrap,
                         "Отчет пуст: добавьте бэнд из меню «Бэнд»");
    }
    for (const Strip& strip : strips_) PaintStrip(painter, strip);
    PaintSelection(painter);
    if (gesture_ == Gesture::Rubber) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(pressPos_, currentPos_).normalized());
    }
    if (gesture_ == Gesture::BandHeight) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.drawLine(QPointF(kPadPx, currentPos_.y()),
                         QPointF(kPadPx + pageWidthPx_, currentPos_.y()));
    }
}

void DesignCanvas::PaintStrip(QPainter& painter, const Strip& strip) const {
    const ReportTemplate& tpl = doc_.Template();
    const ReportBand& band = *FindBand(tpl, strip.Ref);
    const QRectF caption(kPadPx, strip.Top, pageWidthPx_, kCaptionPx);
    const bool current = doc_.CurrentBand() == strip.Ref;
    painter.fillRect(caption, current ? QColor(200, 220, 245) : QColor(228, 228, 228));
    painter.setPen(Qt::black);
    painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdString(BandCaption(band)));

    const double ppm = PixelsPerMm();
    const double grid = doc_.GridMm();
    // Grid dots are skipped when they would fall closer than 4 px apart. For example, a 1 mm grid
    // at 96 dpi is hidden below about 106 % zoom.
    if (showGrid_ && grid > 0 && grid * ppm >= 4) {
        QList<QPointF> dots;
        // The 1e-6 keeps the last row and column when repeated addition of grid leaves x or y a
        // hair past the edge.
        for (double y = 0; y <= band.HeightMm + 1e-6; y += grid)
            for (double x = 0; x <= strip.Area.width() / ppm + 1e-6; x += grid)
                dots.append(strip.Area.topLeft() + QPointF(x * ppm, y * ppm));
        painter.setPen(QColor(170, 170, 170));
        painter.drawPoints(dots.data(), static_cast<int>(dots.size()));
    }

    // Each band is drawn as its own small page the width of the band area, so PaintReportPage
    // draws the objects where the current gesture puts them.
    ReportPage page;
    page.SizeMm = QSizeF(strip.Area.width() / ppm, band.HeightMm);
    for (int i = 0; i < static_cast<int>(band.Objects.size()); ++i) {
        PageObject obj = band.Objects[static_cast<size_t>(i)].Proto;
        obj.RectMm = MmRect({strip.Ref, i});
        page.Objects.push_back(std::move(obj));
    }
    // save and restore keep any pen, brush or transform set by PaintReportPage from affecting the
    // outlines drawn next.
    painter.save();
    PaintReportPage(painter, page, strip.Area);
    painter.restore();

    // Objects without ink of their own (an empty text) must still be found.
    painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Lines get no outline; their own stroke shows where they are.
    for (const PageObject& obj : page.Objects)
        if (obj.Type != PageObject::Kind::Line) painter.drawRect(ToPixels(strip, obj.RectMm));
    painter.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
    painter.drawLine(QPointF(kPadPx, strip.Area.bottom()),
                     QPointF(kPadPx + pageWidthPx_, strip.Area.bottom()));
}

// Goes clockwise from the top left corner, alternating corners and edge midpoints.
std::array<QPointF, 8> DesignCanvas::Handles(const QRectF& r) {
    return {r.topLeft(),     QPointF(r.center().x(), r.top()),
            r.topRight(),    QPointF(r.right(), r.center().y()),
            r.bottomRight(), QPointF(r.center().x(), r.bottom()),
            r.bottomLeft(),  QPointF(r.left(), r.center().y())};
}

void DesignCanvas::PaintSelection(QPainter& painter) const {
    const QColor blue(0, 90, 200);
    for (const ObjectRef& ref : doc_.Selection()) {
        // ObjectArea goes through MmRect, so the outline and handles follow a move or resize in
        // progress. A ref that no longer resolves gives an empty rect.
        const QRectF r = ObjectArea(ref);
        painter.setPen(QPen(blue, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.setBrush(blue);
        for (const QPointF& p : Handles(r))
            painter.drawRect(
                QRectF(p.x() - kHandlePx / 2, p.y() - kHandlePx / 2, kHandlePx, kHandlePx));
    }
}

// Sets the description screen readers announce. One selected object gets its name, kind, band and
// stored geometry, not the geometry of a gesture in progress. Several selected objects give a
// count, none falls back to the current band, and "Нет бэндов" is used when that band does not
// resolve.
void DesignCanvas::Describe() {
    const ReportTemplate& tpl = doc_.Template();
    const auto& selection = doc_.Selection();
    QString text;
    if (selection.size() == 1) {
        // Assumes that each selected ref resolves in the template.
        const ReportObject& obj = *FindObject(tpl, selection.front());
        const QRectF r = obj.Proto.RectMm;
        text = QString("%1: %2, бэнд %3, слева %4, сверху %5, ширина %6, высота %7")
                   .arg(QString::fromStdString(obj.Proto.Name), KindTitle(obj.Proto.Type),
                        QString::fromStdString(BandCaption(*FindBand(tpl, selection.front().band))),
                        Mm(r.left()), Mm(r.top()), Mm(r.width()), Mm(r.height()));
        if (obj.Proto.Type == PageObject::Kind::Text)
            text += QString(", текст «%1»").arg(QString::fromStdString(obj.Proto.Text));
    } else if (!selection.empty()) {
        text = QString("Выделено объектов: %1").arg(selection.size());
    } else if (const ReportBand* band = FindBand(tpl, doc_.CurrentBand())) {
        text = "Бэнд " + QString::fromStdString(BandCaption(*band));
    } else {
        text = "Нет бэндов";
    }
    setAccessibleDescription(text);
}

}  // namespace dvk
