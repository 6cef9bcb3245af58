/*
 * Turns a template band into a BandBox for one record. The objects' prototypes are copied, text
 * and bar-code objects get their text from the band's parts, pictures and sketches are attached,
 * and stretching text objects enlarge the band. A page-number part is replaced by a placeholder
 * and its object is recorded as DeferredText, keeping every other part as finished text, so Finish
 * later evaluates only the page numbers. Each evaluation goes through Evaluate, which puts the
 * file, band, object and expression before an error's message.
 */
#include "reports/report_band_box.h"

#include <algorithm>
#include <cmath>

#include "common/error.h"
#include "reports/report_display.h"
#include "reports/report_text_measure.h"

namespace dvk {
namespace {
// Stands for a page number while a stretched text is measured before the pages are known.
constexpr const char* kPageNumberPlaceholder = "000";

// A bar code's data is a text with [expressions] like a text object's.
bool HasText(const PageObject& o) {
    return o.Type == PageObject::Kind::Text || o.Type == PageObject::Kind::Barcode;
}
}  // namespace

std::string ReportErrorPrefix(const std::string& file, const std::string& band,
                              const std::string& object, const std::string& expr) {
    // ("a.frx", "Data", "", "") gives "Ошибка в отчёте a.frx, бэнд Data:\r\n", and with object
    // Memo1 it gives "…, бэнд Data, объект Memo1\r\n".
    std::string prefix = "Ошибка в отчёте " + file + ", бэнд " + band;
    if (!object.empty()) prefix += ", объект " + object;
    if (!expr.empty()) prefix += ": " + expr;
    return prefix + (object.empty() && expr.empty() ? ":\r\n" : "\r\n");
}

ReportValue BandBoxMaker::Evaluate(const std::string& expr, bool singleTerm,
                                   const ReportScope& scope, const std::string& band,
                                   const std::string& object) {
    try {
        return eval_.Evaluate(expr, singleTerm, scope);
    } catch (const Error& e) {
        // Only dvk::Error is rewrapped; other exceptions pass unchanged. The prefix ends in a line
        // break, so the evaluator's message starts on its own line.
        throw Error(ReportErrorPrefix(tpl_.File, band, object, expr) + e.what());
    }
}

BandBox BandBoxMaker::Make(const ReportBand& band, const ReportScope& scope) {
    BandBox box;
    box.Band = &band;
    box.HeightMm = band.HeightMm;
    box.Objects.reserve(band.Objects.size());
    // Every prototype is copied first, so box.Objects keeps the band's order. MakeText, MakeOther
    // and DeferredText::ObjectIndex rely on that index.
    for (const ReportObject& obj : band.Objects) box.Objects.push_back(obj.Proto);
    for (size_t i = 0; i < band.Objects.size(); ++i)
        if (HasText(band.Objects[i].Proto)) MakeText(band, band.Objects[i], i, scope, box);
    for (size_t i = 0; i < band.Objects.size(); ++i)
        if (!HasText(band.Objects[i].Proto)) MakeOther(band, band.Objects[i], box.Objects[i]);
    // Stretching runs last because it measures the texts set above.
    if (band.Stretch) Stretch(band, box);
    return box;
}

void BandBoxMaker::MakeText(const ReportBand& band, const ReportObject& obj, size_t index,
                            const ReportScope& scope, BandBox& box) {
    std::string text;
    DeferredText deferred{index, {}, &band, &obj};
    bool waits = false;
    for (const ReportTextPart& part : obj.Parts) {
        if (!part.Expression) {
            text += part.Text;
            deferred.Parts.push_back(part);
        } else if (part.PageNumbers) {
            text += kPageNumberPlaceholder;
            deferred.Parts.push_back(part);
            waits = true;
        } else {
            // Other expressions are evaluated now and kept as literal text, so Finish does not
            // evaluate them again at a later record. Parts "Sum ", [x], " page ", [Page] give "Sum
            // 12 page 000" and deferred parts "Sum ", "12", " page ", [Page].
            const std::string shown = DisplayValue(
                Evaluate(part.Text, part.SingleTerm, scope, band.Name, obj.Proto.Name), obj.Format);
            text += shown;
            deferred.Parts.push_back({false, shown});
        }
    }
    box.Objects[index].Text = std::move(text);
    // Only texts with a page-number part are deferred; the rest are final here.
    if (waits) box.Deferred.push_back(std::move(deferred));
}

void BandBoxMaker::MakeOther(const ReportBand& band, const ReportObject& obj, PageObject& out) {
    if (out.Type == PageObject::Kind::Picture) {
        const auto loaded = pictures_.find(out.Name);
        // An unknown name leaves the prototype's picture as it was.
        if (loaded != pictures_.end()) out.Picture = loaded->second;
    } else if (out.Type == PageObject::Kind::Sketch && data_) {
        try {
            out.Sketch = data_->BindSketch();
        } catch (const Error& e) {
            // With no expression the prefix ends after the object's name.
            throw Error(ReportErrorPrefix(tpl_.File, band.Name, obj.Proto.Name, "") + e.what());
        }
        out.SketchBound = true;
    }
}

std::string BandBoxMaker::Finish(const DeferredText& text, const ReportScope& scope) {
    std::string out;
    for (const ReportTextPart& part : text.Parts)
        out += part.Expression ? DisplayValue(Evaluate(part.Text, part.SingleTerm, scope,
                                                       text.Band->Name, text.Object->Proto.Name),
                                              text.Object->Format)
                               : part.Text;
    return out;
}

void BandBoxMaker::Stretch(const ReportBand& band, BandBox& box) {
    const auto stretching = [&](size_t i) {
        // Only text objects flagged to stretch are measured; bar codes keep their size.
        return band.Objects[i].Stretch && box.Objects[i].Type == PageObject::Kind::Text;
    };
    for (size_t i = 0; i < band.Objects.size(); ++i) {
        if (!stretching(i)) continue;
        PageObject& o = box.Objects[i];
        const double needed = MeasureTextHeightMm(o);
        // An object only grows, and the band only grows, to the lowest bottom of its objects.
        if (needed > o.RectMm.height()) o.RectMm.setHeight(needed);
        box.HeightMm = std::max(box.HeightMm, o.RectMm.bottom());
    }
    // The cells of a table row end at the band's bottom: they grow with it and stay one height.
    for (size_t i = 0; i < band.Objects.size(); ++i)
        if (stretching(i) && std::abs(band.Objects[i].Proto.RectMm.bottom() - band.HeightMm) < 0.01)
            box.Objects[i].RectMm.setBottom(box.HeightMm);
}

}  // namespace dvk
