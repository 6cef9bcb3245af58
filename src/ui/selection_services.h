#pragma once
// RegisterSelectionWindows: the new-selection and open-selection services of the main window.
// A file that cannot be read opens no window (the load said why).
#include "app/app_context.h"
#include "app/app_services.h"

namespace dvk {

void RegisterSelectionWindows(AppContext& ctx, AppServices& services);

}  // namespace dvk
