/*
 * Paints a laid-out report with QPainter onto a preview, a printer, a PDF writer or an image.
 * PaintReportPage fits a page into a target rectangle keeping its proportions, then sets a
 * transform to report units, so each object's millimetre rectangle is converted by Units and drawn
 * by the painter for its kind. PrintReport and WriteReportPdf set the first page's layout on the
 * device, begin a painter and hand over to PaintPages, which switches the layout and opens a new
 * page before every page after the first. RenderReportPageImage paints one page onto a white image
 * at a given resolution. Each object is painted between save and restore, so its pen, font, clip
 * and transform do not reach the next one.
 */
#include "reports/report_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <exception>

#include "common/error.h"
#include "reports/report_barcode.h"
#include "reports/report_units.h"

namespace dvk {
namespace {

constexpr double kUnitsPerMm = kReportUnitsPerMm;
constexpr double kMmPerInch = kReportMmPerInch;
// The sketch code was written for a screen of 96 pixels per inch.
constexpr double kSketchDpi = 96;
constexpr const char* kSketchPlaceholder = "ЭСКИЗ ИЗДЕЛИЯ";
constexpr const char* kBarcodeError = "ошибка штрихкода: ";

QRectF Units(const QRectF& mm) {
    return {mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm,
            mm.height() * kUnitsPerMm};
}

// The width is in report units. Square caps carry each frame line half its width past its ends, so
// lines meeting at a corner close it without a notch.
QPen PagePen(const QColor& color, double widthMm) {
    QPen pen(color, widthMm * kUnitsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Word wrap is added only when the object asks for it; otherwise long text stays on one line and
// is cut by the clip.
int TextFlags(const PageObject& o) {
    int flags = 0;
    switch (o.HAlign) {
        case ReportHAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case ReportHAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
        case ReportHAlign::Right:
            flags |= Qt::AlignRight;
            break;
        case ReportHAlign::Justify:
            flags |= Qt::AlignJustify;
            break;
    }
    switch (o.VAlign) {
        case ReportVAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case ReportVAlign::Middle:
            flags |= Qt::AlignVCenter;
            break;
        case ReportVAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    if (o.WordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

void PaintFill(QPainter& painter, const QRectF& r, const QColor& fill) {
    if (fill.isValid()) painter.fillRect(r, fill);
}

void PaintFrame(QPainter& painter, const QRectF& r, const ReportFrame& frame) {
    // Nothing is drawn with no side on or a width of zero or less; a zero width would give Qt's
    // one-pixel cosmetic pen instead of no line.
    if (!(frame.Left || frame.Top || frame.Right || frame.Bottom) || frame.WidthMm <= 0) return;
    painter.setPen(PagePen(frame.Color, frame.WidthMm));
    if (frame.Left) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.Top) painter.drawLine(r.topLeft(), r.topRight());
    if (frame.Right) painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.Bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void PaintText(QPainter& painter, const PageObject& o, const QRectF& r) {
    PaintFill(painter, r, o.Fill);
    // The clip keeps overflowing text inside its box. It is restored before the frame, so the
    // frame lines, centred on the edges, keep their full width.
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setFont(ReportUnitFont(o.Font));
    painter.setPen(o.TextColor);
    // The text is set in from each edge by the report's text gaps; the fill and the frame still
    // use the whole box.
    const QRectF inner =
        r.adjusted(kReportTextGapXMm * kUnitsPerMm, kReportTextGapYMm * kUnitsPerMm,
                   -kReportTextGapXMm * kUnitsPerMm, -kReportTextGapYMm * kUnitsPerMm);
    painter.drawText(inner, TextFlags(o), QString::fromStdString(o.Text));
    painter.restore();
    PaintFrame(painter, r, o.Frame);
}

void PaintRect(QPainter& painter, const PageObject& o, const QRectF& r) {
    PaintFill(painter, r, o.Fill);
    if (o.LineWidthMm > 0) {
        painter.setPen(PagePen(o.LineColor, o.LineWidthMm));
        // The brush is cleared so drawRect draws only the outline over the fill painted first.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    PaintFrame(painter, r, o.Frame);
}

void PaintPicture(QPainter& painter, const PageObject& o, const QRectF& r) {
    PaintFill(painter, r, o.Fill);
    if (!o.Picture.isNull() && !r.isEmpty()) {
        // Scaled to fit and centred: a 400×200 image in a 50×50 box becomes 50×25, with 12.5 left
        // empty above and below.
        QSizeF size = QSizeF(o.Picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
        QRectF placed(QPointF(), size);
        placed.moveCenter(r.center());
        painter.drawImage(placed, o.Picture);
    }
    PaintFrame(painter, r, o.Frame);
}

void PaintSketch(QPainter& painter, const PageObject& o, const QRectF& r) {
    // A sketch never paints a background: the drawing shows the band's colour through it.
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    // Unbound sketches print the red placeholder; a bound sketch with an empty painter prints
    // nothing but its frame.
    if (!o.SketchBound) {
        QFont font = ReportUnitFont(o.Font);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(r, Qt::AlignCenter, QString::fromUtf8(kSketchPlaceholder));
    } else if (o.Sketch) {
        // One sketch pixel is kMmPerInch/96 mm, so this scale turns sketch pixels into report
        // units. sketchRect is the box measured in those pixels: at 25.4 mm an inch, a 50 mm wide
        // box is about 189 pixels.
        const double scale = kUnitsPerMm * kMmPerInch / kSketchDpi;
        painter.translate(r.topLeft());
        painter.scale(scale, scale);
        const QRectF sketchRect(0, 0, r.width() / scale, r.height() / scale);
        try {
            o.Sketch(painter, sketchRect);
        } catch (const std::exception&) {
            // A position that cannot be drawn leaves its box empty; the rest of the page and
            // the print run go on, as for a position without a drawing.
        }
    }
    painter.restore();
    // The frame is drawn after the restore, outside the clip, as for text.
    PaintFrame(painter, r, o.Frame);
}

// Red like the sketch placeholder: seen at once on the preview, and the rest still prints.
void PaintBarcodeError(QPainter& painter, const PageObject& o, const QRectF& r,
                       const std::string& reason) {
    painter.setFont(ReportUnitFont(o.Font));
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromUtf8(kBarcodeError) + QString::fromStdString(reason));
}

void PaintBars(QPainter& painter, const PageObject& o, const QRectF& r,
               const ReportBarcodeSymbol& symbol) {
    const bool linear = IsLinearReportBarcode(o.BarcodeType);
    QRectF bars = r;
    // The human-readable line is printed only for linear codes, with the option on and a non-empty
    // text from the encoder.
    if (linear && o.BarcodeShowText && !symbol.Text.empty()) {
        const QFont font = ReportUnitFont(o.Font);
        const double line = QFontMetricsF(font).height();
        if (line < r.height() / 2) {  // a box too low for both keeps the bars
            bars.setBottom(r.bottom() - line);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The line goes in the strip cut from the bottom of the box: a box 20 units high with
            // a 6-unit line keeps 14 for the bars.
            painter.drawText(QRectF(r.left(), bars.bottom(), r.width(), line),
                             Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(symbol.Text));
        }
    }
    // Linear codes fill their box (a reader needs only the ratio of the bars along a line);
    // square modules of two-dimensional codes must stay square.
    const QSizeF size = linear ? bars.size() : symbol.Size.scaled(bars.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(), size);
    placed.moveCenter(bars.center());
    // These scale the symbol's module coordinates into the placed rectangle. For two-dimensional
    // codes they are equal, since the proportions were kept: 25 modules in 50 units gives 2 units
    // a module both ways.
    const double sx = placed.width() / symbol.Size.width();
    const double sy = placed.height() / symbol.Size.height();
    // Whole device pixels: grey bar edges make a raster copy harder to scan.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& b : symbol.Bars)
        painter.fillRect(QRectF(placed.left() + b.x() * sx, placed.top() + b.y() * sy,
                                b.width() * sx, b.height() * sy),
                         Qt::black);
}

void PaintBarcode(QPainter& painter, const PageObject& o, const QRectF& r) {
    PaintFill(painter, r, o.Fill);
    // The data is encoded at each paint. An encoder error is shown in place of the bars. An empty
    // symbol or box draws only the fill and frame, which also keeps the divisions in PaintBars
    // away from zero.
    const ReportBarcodeSymbol symbol = EncodeReportBarcode(o.BarcodeType, o.Text);
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    if (!symbol.Error.empty())
        PaintBarcodeError(painter, o, r, symbol.Error);
    else if (!symbol.Size.isEmpty() && !r.isEmpty())
        PaintBars(painter, o, r, symbol);
    painter.restore();
    PaintFrame(painter, r, o.Frame);
}

void PaintObject(QPainter& painter, const PageObject& o) {
    const QRectF r = Units(o.RectMm);
    switch (o.Type) {
        case PageObject::Kind::Text:
            PaintText(painter, o, r);
            break;
        case PageObject::Kind::Line:
            // A line runs from the top left to the bottom right corner of its rectangle. A width
            // of zero or less skips it rather than falling back to a one-pixel cosmetic pen.
            if (o.LineWidthMm > 0) {
                painter.setPen(PagePen(o.LineColor, o.LineWidthMm));
                painter.drawLine(r.topLeft(), r.bottomRight());
            }
            break;
        case PageObject::Kind::Rect:
            PaintRect(painter, o, r);
            break;
        case PageObject::Kind::Picture:
            PaintPicture(painter, o, r);
            break;
        case PageObject::Kind::Sketch:
            PaintSketch(painter, o, r);
            break;
        case PageObject::Kind::Barcode:
            PaintBarcode(painter, o, r);
            break;
    }
}

QPageLayout PageLayoutFor(const ReportPage& page) {
    const QSizeF mm = page.SizeMm;
    // QPageSize gets the size in portrait and the orientation is set apart: a 297×210 page becomes
    // a 210×297 size in landscape. Zero margins, with full-page printing, put the origin at the
    // paper's corner.
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Paints the pages onto a paged device whose painter is active, each page repeat times.
void PaintPages(QPagedPaintDevice& device, QPainter& painter, const ReportDocument& doc,
                int repeat) {
    bool first = true;
    for (const ReportPage& page : doc.Pages) {
        for (int copy = 0; copy < repeat; ++copy) {
            if (!first) {
                // The first page's layout is set before the painter begins. Later pages set theirs
                // before newPage, so each page can have its own size.
                device.setPageLayout(PageLayoutFor(page));
                device.newPage();
            }
            first = false;
            // The target is the device's whole area in its own units; PaintReportPage scales the
            // page to it.
            PaintReportPage(painter, page, QRectF(0, 0, device.width(), device.height()));
        }
    }
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, const QRectF& target) {
    // An empty page or target would make the scale divide by zero or mean nothing, so nothing is
    // painted.
    if (page.SizeMm.isEmpty() || target.isEmpty()) return;
    // The smaller ratio keeps the proportions: a 210×297 page in a 500×594 target gets scale 2 and
    // is centred, with 40 left free on each side.
    const double scale =
        qMin(target.width() / page.SizeMm.width(), target.height() / page.SizeMm.height());
    QRectF placed(QPointF(), page.SizeMm * scale);
    placed.moveCenter(target.center());
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.translate(placed.topLeft());
    // After this, one millimetre (kUnitsPerMm units) spans scale device units.
    painter.scale(scale / kUnitsPerMm, scale / kUnitsPerMm);
    for (const PageObject& object : page.Objects) {
        painter.save();
        PaintObject(painter, object);
        painter.restore();
    }
    painter.restore();
}

void PrintReport(const ReportDocument& doc, QPrinter& printer, int copies) {
    if (doc.Pages.empty()) return;
    // A count below 1 prints one copy.
    copies = qMax(1, copies);
    // Full-page mode measures from the paper's corner, not from the printable area, matching the
    // report's coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutFor(doc.Pages.front()));
    printer.setDocName(QString::fromStdString(doc.Title));
    printer.setCollateCopies(false);
    // When the printer makes the copies itself, it gets the count and the pages are painted once.
    // Otherwise the count is 1 and PaintPages repeats each page, uncollated as set above: 3 copies
    // give pages 1,1,1,2,2,2.
    const bool serviceCopies = printer.supportsMultipleCopies();
    printer.setCopyCount(serviceCopies ? copies : 1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("Не удалось начать печать на принтере \"" +
                    printer.printerName().toStdString() + "\".");
    PaintPages(printer, painter, doc, serviceCopies ? 1 : copies);
    painter.end();
}

void WriteReportPdf(const ReportDocument& doc, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setTitle(QString::fromStdString(doc.Title));
    writer.setPageLayout(doc.Pages.empty() ? PageLayoutFor(ReportPage{})
                                           : PageLayoutFor(doc.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("Не удалось создать документ PDF.");
    PaintPages(writer, painter, doc, 1);
    painter.end();
}

QImage RenderReportPageImage(const ReportPage& page, int dpi) {
    // At 300 dpi and 25.4 mm an inch this is about 11.81 dots a millimetre, so a 210×297 page
    // becomes 2480×3508 pixels.
    const double dotsPerMm = dpi / kMmPerInch;
    // At least one pixel each way. With a zero page size the image stays blank, since
    // PaintReportPage then returns at once.
    const QSize size(qMax(1, qRound(page.SizeMm.width() * dotsPerMm)),
                     qMax(1, qRound(page.SizeMm.height() * dotsPerMm)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The page has no background of its own, so the image starts white.
    image.fill(Qt::white);
    // The resolution is stored in the image, e.g. 11811 dots a metre at 300 dpi, so a saved file
    // carries it.
    const int dotsPerMeter = qRound(dotsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    PaintReportPage(painter, page, QRectF(QPointF(), QSizeF(size)));
    return image;
}

}  // namespace dvk
