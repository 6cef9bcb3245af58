#pragma once
// RegisterUiServices: puts the windows and dialogs of this layer into the main window's
// service table. The functions look at the context when they run, not when registered: the
// catalog and the workspace are opened later than the services are registered.
#include "app/app_context.h"
#include "app/app_services.h"

namespace dvk {

inline constexpr const char* kCatalogNotOpen =
    "Каталог не открыт: справочник недоступен до следующего запуска программы";

void RegisterUiServices(AppContext& ctx, AppServices& services);

}  // namespace dvk
