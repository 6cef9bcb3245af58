#pragma once
// TDM_Report: the one data provider of every print run. It shows the report engine the order
// or selection being printed through the record sources, variables and user functions that
// templates name (report_sources.h, report_variables.h, report_functions.h), and draws the
// current position into sketch objects.
//
// A print run attaches the document, lets the engine lay out the template and detaches it
// again (PrepareReport does all three). The document belongs to its window and must outlive
// the run; the orders the selection source reads to reach its positions and the material list
// belong to the provider until the run ends. One run at a time, on one thread.
#include <memory>
#include <string>
#include <variant>

#include "reports/report_data.h"
#include "reports/report_firm_data.h"
#include "reports/report_pages.h"
#include "reports/report_template.h"

namespace dvk {

class TdvkOrder;
class TdvkOrderSelection;
struct ReportState;
struct Workspace;

using ReportSubject = std::variant<TdvkOrder*, TdvkOrderSelection*>;

class TDM_Report final : public ReportData {
public:
    // ws.paths gives CatalogDir (the logo's folder); the selection's own orders folder is where
    // its items' order files are looked for.
    TDM_Report(Workspace& ws, ReportFirmData firm);
    ~TDM_Report() override;
    TDM_Report(const TDM_Report&) = delete;
    TDM_Report& operator=(const TDM_Report&) = delete;

    // Forgets every source's place and the material list, then takes the document.
    void AttachDocument(const ReportSubject& subject);
    // Forgets the document, the sources' places, the orders read for them and the material
    // list.
    void Detach();

    const ReportFirmData& Firm() const { return firm_; }
    void SetFirm(ReportFirmData firm) { firm_ = std::move(firm); }

    bool HasSource(const std::string& source) const override;
    void First(const std::string& source) override;
    void Next(const std::string& source) override;
    void Prior(const std::string& source) override;
    bool Eof(const std::string& source) const override;
    std::optional<ReportValue> Variable(const std::string& name) override;
    std::optional<ReportValue> Function(const std::string& name, const FormulaArgs& args,
                                        ReportObjects& objects) override;
    // A copy of the current position drawn as the order window draws it (all dimension rows);
    // empty without a current position or when the copy fails.
    SketchPainter BindSketch() override;

private:
    Workspace& ws_;
    ReportFirmData firm_;
    std::unique_ptr<ReportState> state_;
};

// Attaches the document, loads the template, lays it out and detaches the document again,
// whatever fails. dvk::Error as LoadReportTemplate and LayoutReport give them.
ReportDocument PrepareReport(TDM_Report& provider, const ReportSubject& subject,
                             const std::string& templateFile);
// The same for a template held in memory (the designer's, before it is saved).
ReportDocument PrepareReport(TDM_Report& provider, const ReportSubject& subject,
                             const ReportTemplate& tpl);

}  // namespace dvk
