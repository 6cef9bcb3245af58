/*
 * Opens the print dialog for an order or a selection, and returns without showing anything when
 * the report catalog, the workspace or the settings are missing. Otherwise it builds a report
 * provider from the workspace and firm details, wires the dialog's four actions, and picks the
 * template group from the subject.
 */
#include <memory>

#include "app/app_context.h"
#include "app/file_dialogs.h"
#include "ui/report_firm.h"
#include "ui/report_list_dlg.h"
#include "ui/report_preview.h"
#include "ui/report_printing.h"

namespace dvk {

void RunReportListDlg(QWidget* parent, AppContext& ctx, const ReportSubject& subject) {
    if (!ctx.data.report || !ctx.workspace || !ctx.setup) return;
    TDM_Report provider(*ctx.workspace, ReportFirmFromSetup(*ctx.setup, ctx.paths.ConfigName));
    auto dialogs = std::make_shared<QtFileDialogs>();
    ReportListActions actions;
    // prepare captures the provider by reference; the provider lives until exec below returns.
    actions.prepare = [&provider, subject](const std::string& file) {
        return PrepareReport(provider, subject, file);
    };
    actions.preview = [&ctx](QWidget* owner, const ReportDocument& doc, const QString& printer) {
        ShowReportPreview(owner, doc, printer, ctx.prompt);
    };
    actions.print = [dialogs](QWidget* owner, const ReportDocument& doc, const QString& printer,
                              int copies) { PrintReportOn(owner, doc, printer, copies, *dialogs); };
    actions.askContinue = AskContinueOrStop;
    // Any subject that does not hold an order pointer is treated as a selection.
    const int group =
        std::holds_alternative<TdvkOrder*>(subject) ? kOrderReportGroup : kSelectionReportGroup;
    TReportListDlg dialog(*ctx.data.report, ctx.paths.ReportDir, group, ctx.prompt,
                          std::move(actions), parent);
    dialog.exec();
}

}  // namespace dvk
