/*
 * Opens the report list dialog for this order, and only when the report catalog, the workspace and
 * the setup are all present.
 */
#include "ui/order_form.h"
#include "ui/report_list_dlg.h"

namespace dvk {

bool TOrderForm::CanPrint() const { return ctx_.data.report && ctx_.workspace && ctx_.setup; }

void TOrderForm::PrintOrder() {
    if (!CanPrint()) return;
    RunReportListDlg(this, ctx_, ReportSubject(order_.get()));
}

}  // namespace dvk
