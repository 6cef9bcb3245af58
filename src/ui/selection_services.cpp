/*
 * Installs the two factories; both capture ctx by reference, so ctx must outlive the services. The
 * open factory owns its window until the load succeeds and frees it on failure.
 */
#include "ui/selection_services.h"

#include <memory>

#include "ui/selection_form.h"

namespace dvk {

void RegisterSelectionWindows(AppContext& ctx, AppServices& services,
                              MarkedOrderFilesOf markedFiles) {
    services.newSelection = [&ctx, markedFiles](ChildWindow* registrySource) -> ChildWindow* {
        auto* form = new TSelectionForm(ctx);
        // markedFiles is asked only when both a registry window and the callback are present;
        // otherwise the new selection starts empty.
        if (registrySource && markedFiles) form->SetPendingOrderFiles(markedFiles(registrySource));
        form->QueueEditProperties();
        return form;
    };
    services.openSelection = [&ctx](const QString& file) -> ChildWindow* {
        auto form = std::make_unique<TSelectionForm>(ctx);
        if (!form->LoadSelection(file)) return nullptr;
        return form.release();
    };
}

}  // namespace dvk
