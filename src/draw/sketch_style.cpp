/*
 * Derives a sketch's look from the painter and the picture size. The lettering height in painter
 * units is the larger of two values: a share of the picture's shorter side, and a floor for the
 * medium (8 points on a screen, 3.5 mm on paper) converted through the device's logical dpi and
 * the painter's scale. Line width, arrows, gaps, row height and margin are then derived from that
 * height in one pass. The two pens share the ink and differ only in width.
 */
#include "draw/sketch_style.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace dvk {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kScreenFontPoints = 8;
constexpr double kPrintFontMm = 3.5;
// The lettering's share of the picture's shorter side, and the margin's.
constexpr double kFontShare = 1.0 / 48;
constexpr double kMarginShare = 0.03;
// A thin line per this many units of lettering (one pixel for 8-point text on a screen).
constexpr double kFontPerUnit = 11;

QPen MakePen(const QColor& ink, int width) {
    return QPen(ink, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Painter units per millimetre of the output.
double UnitsPerMm(const QPainter& painter) {
    const QPaintDevice& device = *painter.device();
    const QTransform t = painter.combinedTransform();
    // The square root of the determinant's magnitude is the painter's mean linear scale, so a
    // painter scaled twice over gets half as many units per millimetre and its lettering keeps the
    // same physical size. A degenerate transform (determinant 0) falls back to plain device dots.
    const double stretch = std::sqrt(std::fabs(t.determinant()));
    const double dotsPerMm = device.logicalDpiY() / kMmPerInch;
    return stretch > 0 ? dotsPerMm / stretch : dotsPerMm;
}

bool OnPaper(const QPainter& painter, SketchMedium medium) {
    if (medium != SketchMedium::Auto) return medium == SketchMedium::Print;
    // Auto counts any paged device (a printer or a PDF writer) as paper.
    return dynamic_cast<const QPagedPaintDevice*>(painter.device()) != nullptr;
}

}  // namespace

QPen SketchStyle::ThinPen() const { return MakePen(Ink, Unit); }

QPen SketchStyle::ContourPen() const { return MakePen(Ink, 3 * Unit); }

SketchStyle SketchStyle::For(const QPainter& painter, QSizeF picture, SketchMedium medium) {
    SketchStyle style;
    // Without a device, 96 dpi is assumed, about 3.78 units per millimetre.
    const double perMm = painter.device() ? UnitsPerMm(painter) : 96 / kMmPerInch;
    // On a 96 dpi screen, 8 points gives 8/72 × 25.4 × 3.78 ≈ 10.7 pixels; on paper, 3.5 mm × 3.78
    // ≈ 13.2.
    const double smallest = OnPaper(painter, medium) ? kPrintFontMm * perMm
                                                     : kScreenFontPoints / 72 * kMmPerInch * perMm;
    const double shorter = std::min(picture.width(), picture.height());
    // For a 960×600 screen picture, 600/48 = 12.5 beats 10.7, so the font is 13 pixels. Rounding
    // up keeps the height from falling below its floor.
    const int pixels =
        std::max(1, static_cast<int>(std::ceil(std::max(smallest, shorter * kFontShare))));
    style.Font = QFont(QStringLiteral("DejaVu Sans"));
    style.Font.setStyleHint(QFont::SansSerif);
    style.Font.setPixelSize(pixels);
    const QFontMetricsF metrics(style.Font);
    // 13/11 rounds to 1, so a thin line stays one unit wide until the lettering reaches 17 pixels,
    // where 17/11 ≈ 1.55 rounds to 2.
    style.Unit = std::max(1, static_cast<int>(std::lround(pixels / kFontPerUnit)));
    style.Arrow = 0.8 * pixels;
    style.Spread = style.Arrow / 3.5;
    style.TextGap = style.Spread + style.Unit;
    style.TextAscent = metrics.capHeight();
    style.TextDescent = metrics.descent();
    // The next row's text keeps two units off this row's arrowheads.
    style.RowHeight = static_cast<int>(
        std::ceil(style.TextGap + style.TextBoxHeight() + style.Spread + 2 * style.Unit));
    // The margin is at least two thin lines wide; for a 600-pixel shorter side it is 18.
    style.Margin = std::max(2 * style.Unit, static_cast<int>(std::lround(shorter * kMarginShare)));
    return style;
}

}  // namespace dvk
