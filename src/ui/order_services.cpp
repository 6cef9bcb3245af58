/*
 * Fills the new-order and open-order services with lambdas that each build a TOrderForm from ctx
 * and a fresh editors() result; ctx is captured by reference, so it must outlive the services.
 */
#include "ui/order_services.h"

#include <memory>

#include "ui/order_form.h"

namespace dvk {

void RegisterOrderWindows(AppContext& ctx, AppServices& services,
                          std::function<OrderEditors()> editors) {
    services.newOrder = [&ctx, editors]() -> ChildWindow* {
        auto* form = new TOrderForm(ctx, editors());
        form->QueueEditOrderProperties();
        return form;
    };
    services.openOrder = [&ctx, editors](const QString& file) -> ChildWindow* {
        // The form is held in a unique_ptr so a failed load deletes it; only a loaded form is
        // released to the caller.
        auto form = std::make_unique<TOrderForm>(ctx, editors());
        if (!form->LoadOrder(file)) return nullptr;
        return form.release();
    };
}

}  // namespace dvk
