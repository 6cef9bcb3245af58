#include "ui/ui_services.h"

#include "ui/ftp_setup_dlg.h"
#include "ui/order_list_form.h"
#include "ui/order_prop_dlg.h"
#include "ui/order_services.h"
#include "ui/selection_services.h"
#include "ui/set_furn_dlg.h"
#include "ui/simple_pos_prop_dlg.h"

namespace dvk {

namespace {

OrderEditors MakeOrderEditors(AppContext& ctx) {
    OrderEditors editors;
    editors.orderProperties = [&ctx](QWidget* parent, TdvkOrder& order, bool& priceChanged) {
        return RunOrderPropDlg(parent, ctx, order, priceChanged);
    };
    editors.newPosition = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSimplePosPropDlg(parent, ctx, order, c);
    };
    editors.fittings = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSetFurnDlg(parent, ctx, order, &c);
    };
    return editors;
}

}  // namespace

void RegisterUiServices(AppContext& ctx, AppServices& services) {
    RegisterOrderWindows(ctx, services, [&ctx] { return MakeOrderEditors(ctx); });
    RegisterSelectionWindows(ctx, services, [](ChildWindow* registry) {
        const auto* form = dynamic_cast<const TOrderListForm*>(registry);
        return form ? form->MarkedOrderFiles() : std::vector<std::string>{};
    });
    services.newRegistry = [&ctx, &services]() -> ChildWindow* {
        return new TOrderListForm(ctx, [&services](const QString& file) -> ChildWindow* {
            return services.openOrder ? services.openOrder(file) : nullptr;
        });
    };
    services.ftpDialog = [&ctx](QWidget* p) { return RunFtpSetupDlg(p, *ctx.setup, ctx.prompt); };
}

}  // namespace dvk
