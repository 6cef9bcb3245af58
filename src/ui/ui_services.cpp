#include "ui/ui_services.h"

#include "ui/order_form.h"

// The dialogs of an order window. A dialog that is not part of this build leaves its entry
// of OrderEditors empty, and the order window disables the commands that need it.
#if __has_include("ui/order_prop_dlg.h")
#include "ui/order_prop_dlg.h"
#define DVK_HAS_ORDER_PROP_DLG 1
#endif
#if __has_include("ui/simple_pos_prop_dlg.h")
#include "ui/simple_pos_prop_dlg.h"
#define DVK_HAS_SIMPLE_POS_PROP_DLG 1
#endif
#if __has_include("ui/set_furn_dlg.h")
#include "ui/set_furn_dlg.h"
#define DVK_HAS_SET_FURN_DLG 1
#endif

namespace dvk {
namespace {

OrderEditors MakeOrderEditors([[maybe_unused]] AppContext& ctx) {
    OrderEditors editors;
#ifdef DVK_HAS_ORDER_PROP_DLG
    editors.orderProperties = [&ctx](QWidget* parent, TdvkOrder& order, bool& priceChanged) {
        return RunOrderPropDlg(parent, ctx, order, priceChanged);
    };
#endif
#ifdef DVK_HAS_SIMPLE_POS_PROP_DLG
    editors.newPosition = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSimplePosPropDlg(parent, ctx, order, c);
    };
#endif
#ifdef DVK_HAS_SET_FURN_DLG
    editors.fittings = [&ctx](QWidget* parent, TdvkOrder& order, TdvkConstruction& c) {
        return RunSetFurnDlg(parent, ctx, order, &c);
    };
#endif
    return editors;
}

}  // namespace

void RegisterUiServices(AppContext& ctx, AppServices& services) {
    services.newOrder = [&ctx]() -> ChildWindow* {
        auto* form = new TOrderForm(ctx, MakeOrderEditors(ctx));
        form->QueueEditOrderProperties();
        return form;
    };
    services.openOrder = [&ctx](const QString& file) -> ChildWindow* {
        auto form = std::make_unique<TOrderForm>(ctx, MakeOrderEditors(ctx));
        // A file that could not be read opens nothing: its message was shown.
        if (!form->LoadOrder(file)) return nullptr;
        return form.release();
    };
}

}  // namespace dvk
