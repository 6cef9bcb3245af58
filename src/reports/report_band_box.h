#pragma once
// One printed instance of a band: its objects evaluated for the current record, the texts
// measured and the band stretched to hold them, ready for the pager to put on a page. Texts
// that show page numbers keep those expressions until the pages are known.
#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "reports/report_evaluator.h"
#include "reports/report_pages.h"
#include "reports/report_template.h"

namespace dvk {

// A text whose page-number expressions wait for the page count; the rest is already literal.
struct DeferredText {
    size_t ObjectIndex = 0;  // in its box
    std::vector<ReportTextPart> Parts;
    const ReportBand* Band = nullptr;
    const ReportObject* Object = nullptr;
};

struct BandBox {
    const ReportBand* Band = nullptr;
    double HeightMm = 0;
    std::vector<PageObject> Objects;  // positions relative to the band
    std::vector<DeferredText> Deferred;
};

// "Ошибка в отчёте <file>, бэнд <band>, объект <object>: <expression>\r\n": what the layout puts
// before the text of an error raised while evaluating (object and expression may be empty).
[[nodiscard]] std::string ReportErrorPrefix(const std::string& file, const std::string& band,
                                            const std::string& object, const std::string& expr);

class BandBoxMaker {
public:
    // pictures: the pictures user functions loaded into named objects so far.
    BandBoxMaker(const ReportTemplate& tpl, ReportData* data, ReportEvaluator& evaluator,
                 const std::map<std::string, QImage>& pictures)
        : tpl_(tpl), data_(data), eval_(evaluator), pictures_(pictures) {}

    // Evaluates the band's objects at the current record. Text objects go first, so that a
    // picture a user function fills is shown by the same band.
    [[nodiscard]] BandBox Make(const ReportBand& band, const ReportScope& scope);
    // The text of a deferred object once its page and the page count are known.
    [[nodiscard]] std::string Finish(const DeferredText& text, const ReportScope& scope);
    // One expression, with the place named on error.
    [[nodiscard]] ReportValue Evaluate(const std::string& expr, bool singleTerm,
                                       const ReportScope& scope, const std::string& band,
                                       const std::string& object);

private:
    void MakeText(const ReportBand& band, const ReportObject& obj, size_t index,
                  const ReportScope& scope, BandBox& box);
    void MakeOther(const ReportBand& band, const ReportObject& obj, PageObject& out);
    static void Stretch(const ReportBand& band, BandBox& box);

    const ReportTemplate& tpl_;
    ReportData* data_;
    ReportEvaluator& eval_;
    const std::map<std::string, QImage>& pictures_;
};

}  // namespace dvk
