#include "ui/selection_services.h"

#include <memory>

#include "ui/selection_form.h"

namespace dvk {

void RegisterSelectionWindows(AppContext& ctx, AppServices& services) {
    services.newSelection = [&ctx](ChildWindow* /*registrySource*/) -> ChildWindow* {
        return new TSelectionForm(ctx);
    };
    services.openSelection = [&ctx](const QString& file) -> ChildWindow* {
        auto form = std::make_unique<TSelectionForm>(ctx);
        if (!form->LoadSelection(file)) return nullptr;
        return form.release();
    };
}

}  // namespace dvk
