#include "reports/report_provider.h"

#include <QPainter>
#include <QPicture>
#include <QRectF>

#include "catalog/workspace.h"
#include "common/text.h"
#include "draw/construction_draw.h"
#include "reports/report_functions.h"
#include "reports/report_layout.h"
#include "reports/report_sources.h"
#include "reports/report_state.h"
#include "reports/report_template.h"
#include "reports/report_variables.h"

namespace dvk {

TDM_Report::TDM_Report(Workspace& ws, ReportFirmData firm)
    : ws_(ws), firm_(std::move(firm)), state_(std::make_unique<ReportState>()) {}

TDM_Report::~TDM_Report() = default;

void TDM_Report::AttachDocument(const ReportSubject& subject) {
    *state_ = ReportState();
    if (auto* const* order = std::get_if<TdvkOrder*>(&subject)) state_->order = *order;
    if (auto* const* selection = std::get_if<TdvkOrderSelection*>(&subject))
        state_->selection = *selection;
}

void TDM_Report::Detach() { *state_ = ReportState(); }

bool TDM_Report::HasSource(const std::string& source) const {
    return FindReportSource(source).has_value();
}

void TDM_Report::First(const std::string& source) {
    if (const auto s = FindReportSource(source)) SourceFirst(*state_, *s);
}

void TDM_Report::Next(const std::string& source) {
    if (const auto s = FindReportSource(source)) SourceNext(*state_, *s);
}

void TDM_Report::Prior(const std::string& source) {
    if (const auto s = FindReportSource(source)) SourcePrior(*state_, *s);
}

bool TDM_Report::Eof(const std::string& source) const {
    const auto s = FindReportSource(source);
    return !s || SourceEof(*state_, *s);
}

std::optional<ReportValue> TDM_Report::Variable(const std::string& name) {
    return ReportVariable(UpperCase(name), *state_, firm_, ws_.catalog);
}

std::optional<ReportValue> TDM_Report::Function(const std::string& name, const FormulaArgs& args,
                                                ReportObjects& objects) {
    return ReportFunction(UpperCase(name), args, {*state_, ws_, firm_, objects});
}

SketchPainter TDM_Report::BindSketch() {
    if (!state_->position) return {};
    auto copy = std::make_shared<TdvkConstruction>();
    try {
        copy->AssignFrom(*state_->position);
    } catch (const std::exception&) {
        return {};  // the object stays blank, as for no position
    }
    // The report hands the sketch a rectangle in units of a 96 dpi screen laid on the paper,
    // whatever the device (a PDF page has 1200 dots per inch, a preview is zoomed). Recorded at
    // the screen's resolution, the sketch sizes its lettering and pens for that paper, as a
    // printed drawing (never below the smallest lettering of print), and replayed it looks the
    // same in the preview, on the printer and in a PDF, and stays vector graphics.
    return [copy](QPainter& painter, const QRectF& rect) {
        QPicture picture;
        {
            QPainter recorder(&picture);
            recorder.setRenderHints(painter.renderHints());
            DrawConstruction(*copy, recorder, rect.toRect(), TdvkSizeOptions::All(), 1,
                             SketchMedium::Print);
        }
        // Replaying scales a picture to the device's resolution; the rectangle is already
        // in the painter's units, so that scaling is taken back.
        const QPaintDevice& device = *painter.device();
        painter.save();
        painter.scale(double(picture.logicalDpiX()) / device.logicalDpiX(),
                      double(picture.logicalDpiY()) / device.logicalDpiY());
        painter.drawPicture(0, 0, picture);
        painter.restore();
    };
}

ReportDocument PrepareReport(TDM_Report& provider, const ReportSubject& subject,
                             const std::string& templateFile) {
    return PrepareReport(provider, subject, LoadReportTemplate(templateFile));
}

ReportDocument PrepareReport(TDM_Report& provider, const ReportSubject& subject,
                             const ReportTemplate& tpl) {
    struct Detacher {
        TDM_Report& provider;
        ~Detacher() { provider.Detach(); }
    };
    provider.AttachDocument(subject);
    const Detacher detacher{provider};
    return LayoutReport(tpl, &provider);
}

}  // namespace dvk
