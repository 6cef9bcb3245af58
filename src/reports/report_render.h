#pragma once
// The one painter of laid-out report pages: the preview, the printer, PDF and PNG all draw
// through PaintReportPage, so every output shows the same page.
//
// A page's millimetres are mapped uniformly into the target rectangle (device units), the page
// centred in it. Font sizes follow the same mapping, so a page looks alike at every zoom and on
// every device. A sketch object's drawing is called with about 96 device units per inch and
// clipped to its rectangle, as the sketch code sizes its texts in pixels.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <string>

#include "reports/report_pages.h"

class QIODevice;
class QPainter;
class QPrinter;

namespace dvk {

inline constexpr int kReportImageDpi = 150;

void PaintReportPage(QPainter& painter, const ReportPage& page, const QRectF& target);

// Prints every page on the printer, copies times without collation: the printer service makes
// the copies where it can, otherwise each page is repeated copies times.
void PrintReport(const ReportDocument& doc, QPrinter& printer, int copies);

// The document as a vector PDF, each page the size of its paper. Throws dvk::Error when the
// device cannot be written.
void WriteReportPdf(const ReportDocument& doc, QIODevice& device);

// One page as an image of dpi dots per inch on white.
[[nodiscard]] QImage RenderReportPageImage(const ReportPage& page, int dpi = kReportImageDpi);

}  // namespace dvk
