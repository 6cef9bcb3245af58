// TOrderForm: the supplier export of the order's included positions.
#include "app/setup.h"
#include "common/prompt.h"
#include "documents/order.h"
#include "ui/export_xml_dlg.h"
#include "ui/order_form.h"

namespace dvk {

void TOrderForm::ExportXml() {
    // An order with no included position has nothing to export.
    if (!order_->HasActive()) return;
    Prompt& prompt = ctx_.prompt;
    if (!prompt.AskConfirm("Экспортировать данные в формат \"XML\"?")) return;
    // With AlertIfNotFull set, an order only partly included needs a second confirmation. Without
    // a setup that question is skipped.
    if (ctx_.setup && ctx_.setup->AlertIfNotFull && order_->ActiveCount() < order_->Count() &&
        !prompt.AskConfirm("Заказ включен в расчет не полностью!\r\nПродолжать работу с выборкой?"))
        return;
    RunExportXmlDlg(this, ctx_, order_.get());
}

}  // namespace dvk
