#pragma once
// Bar codes for report objects, encoded by libzint. A symbol comes back as dark rectangles in
// its own units, so that every renderer scales it into its box and a PDF gets sharp vector
// bars. Data the symbology refuses is not an exception: the report prints the reason instead.
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

namespace dvk {

// The type names a template may use, as its `type` attribute writes them.
[[nodiscard]] const std::vector<std::string>& ReportBarcodeTypes();

// Linear codes are stretched to their box and carry a human-readable line; two-dimensional
// ones keep their module proportions.
[[nodiscard]] bool IsLinearReportBarcode(const std::string& type);

struct ReportBarcodeSymbol {
    std::vector<QRectF> Bars;  // dark areas, within (0, 0, Size)
    QSizeF Size;
    std::string Text;   // the human-readable line as the symbology prints it (check digit, ...)
    std::string Error;  // the library's reason when the data was refused; nothing else is set
};

// Encodes UTF-8 data; two-dimensional codes carry non-ASCII text as UTF-8. Bars start at the
// first module: no quiet zone is added, the template leaves room around the box.
[[nodiscard]] ReportBarcodeSymbol EncodeReportBarcode(const std::string& type,
                                                      const std::string& data);

}  // namespace dvk
