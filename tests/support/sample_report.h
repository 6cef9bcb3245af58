#pragma once
// Laid-out report documents made by hand, for the renderers, exporters and windows that read
// them: a positions-sheet-like report with a page header, a row per position and a page footer.
#include <string>

#include "reports/report_pages.h"

namespace dvk::test {

inline PageObject TextObject(const std::string& text, const QRectF& rectMm, int band,
                             const std::string& bandKind = "masterData") {
    PageObject o;
    o.Type = PageObject::Kind::Text;
    o.Text = text;
    o.RectMm = rectMm;
    o.BandInstance = band;
    o.BandKind = bandKind;
    return o;
}

inline PageObject SketchObject(const QRectF& rectMm, int band) {
    PageObject o;
    o.Type = PageObject::Kind::Sketch;
    o.Name = "DVKImage1";
    o.RectMm = rectMm;
    o.BandInstance = band;
    o.BandKind = "masterData";
    o.Frame = {true, true, true, true, 0.2, Qt::black};
    return o;
}

// positions rows of "N | Изделие N | size | pieces | price", rowsPerPage to a page, each with a
// sketch box; a title on every page and the page number at its foot.
inline ReportDocument SampleReport(int positions, int rowsPerPage = 20) {
    ReportDocument doc;
    doc.Title = "Спецификация заказа";
    int band = 0;
    const double rowHeight = 12;
    for (int first = 0; first < positions || doc.Pages.empty(); first += rowsPerPage) {
        ReportPage& page = doc.Pages.emplace_back();
        PageObject title =
            TextObject("Спецификация заказа № 17", {15, 10, 180, 10}, band++, "pageHeader");
        title.Font.SizePt = 14;
        title.Font.Bold = true;
        title.HAlign = ReportHAlign::Center;
        page.Objects.push_back(title);
        double y = 25;
        for (int i = first; i < positions && i < first + rowsPerPage; ++i, y += rowHeight) {
            const std::string n = std::to_string(i + 1);
            PageObject frame;
            frame.Type = PageObject::Kind::Rect;
            frame.RectMm = {15, y, 180, rowHeight};
            frame.BandInstance = band;
            frame.BandKind = "masterData";
            page.Objects.push_back(frame);
            page.Objects.push_back(TextObject(n, {15, y, 10, rowHeight}, band));
            page.Objects.push_back(TextObject("Изделие " + n, {25, y, 60, rowHeight}, band));
            page.Objects.push_back(TextObject("1200 x 1400", {85, y, 30, rowHeight}, band));
            PageObject price =
                TextObject(std::to_string(1000 + i) + ",50", {115, y, 30, rowHeight}, band);
            price.HAlign = ReportHAlign::Right;
            page.Objects.push_back(price);
            page.Objects.push_back(SketchObject({150, y, 45, rowHeight}, band));
            ++band;
        }
        PageObject foot = TextObject("Страница " + std::to_string(doc.Pages.size()),
                                     {15, 280, 180, 6}, band++, "pageFooter");
        foot.HAlign = ReportHAlign::Right;
        page.Objects.push_back(foot);
    }
    return doc;
}

}  // namespace dvk::test
