#include "ui/ui_services.h"

#include "ui/order_services.h"

class QWidget;

namespace dvk {

class TdvkConstruction;
class TdvkOrder;

// The dialogs of an order window, each defined beside its dialog (order_prop_dlg.h,
// simple_pos_prop_dlg.h, set_furn_dlg.h).
bool RunOrderPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order, bool& priceChanged);
bool RunSimplePosPropDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                         TdvkConstruction& construction);
bool RunSetFurnDlg(QWidget* parent, AppContext& ctx, TdvkOrder& order,
                   TdvkConstruction* construction);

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
}

}  // namespace dvk
