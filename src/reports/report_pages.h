#pragma once
// A laid-out report: pages of positioned objects with everything resolved (texts evaluated,
// pictures loaded, sketches bound). The layout makes it; every renderer and exporter reads it
// and nothing else, so the preview, the printer, PDF, PNG and the plain formats show one
// result. Coordinates are millimetres from the paper's top left corner.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

#include "reports/report_data.h"

namespace dvk {

struct ReportFont {
    std::string Family = "DejaVu Sans";
    double SizePt = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

enum class ReportHAlign { Left, Center, Right, Justify };
enum class ReportVAlign { Top, Middle, Bottom };

struct ReportFrame {
    bool Left = false, Top = false, Right = false, Bottom = false;
    double WidthMm = 0.2;
    QColor Color = Qt::black;
};

struct PageObject {
    enum class Kind { Text, Line, Rect, Picture, Sketch, Barcode };
    Kind Type = Kind::Text;
    std::string Name;  // the template object's name
    QRectF RectMm;     // a line runs from the top left to the bottom right corner
    // Which band instance of the report placed it (counted from 0 over the whole report) and
    // the band's kind as the template names it ("masterData", "pageHeader", ...): the plain
    // exporters make one row of each band instance, ordered by the objects' left edges.
    int BandInstance = 0;
    std::string BandKind;

    // Text; a bar code's data (the font prints its human-readable line and its error)
    std::string Text;
    ReportFont Font;
    ReportHAlign HAlign = ReportHAlign::Left;
    ReportVAlign VAlign = ReportVAlign::Top;
    bool WordWrap = true;
    QColor TextColor = Qt::black;
    // Text, Rect, Picture, Sketch, Barcode
    QColor Fill;  // invalid: no background
    ReportFrame Frame;
    // Line and Rect outline
    double LineWidthMm = 0.2;
    QColor LineColor = Qt::black;
    // Picture: drawn scaled into the rectangle keeping its proportions, centred
    QImage Picture;
    // Sketch: not bound (no data, as in the designer) prints the red placeholder; bound with an
    // empty painter prints nothing.
    bool SketchBound = false;
    SketchPainter Sketch;
    // Barcode: one of ReportBarcodeTypes() (report_barcode.h); the human-readable line is
    // printed under linear codes only.
    std::string BarcodeType = "code128";
    bool BarcodeShowText = true;
};

struct ReportPage {
    QSizeF SizeMm{210, 297};
    std::vector<PageObject> Objects;  // in painting order
};

struct ReportDocument {
    std::string Title;  // the template's title, for the preview's caption and file names
    std::vector<ReportPage> Pages;
};

}  // namespace dvk
