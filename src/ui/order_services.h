#pragma once
// RegisterOrderWindows: the new-order and open-order services of the main window, creating
// order windows whose dialogs editors() gives (the desktop program's real dialogs, or a test's
// scripted ones). A new window queues its properties dialog; a file that cannot be read opens
// no window (the load said why).
#include <functional>

#include "app/app_context.h"
#include "app/app_services.h"
#include "ui/order_editors.h"

namespace dvk {

void RegisterOrderWindows(AppContext& ctx, AppServices& services,
                          std::function<OrderEditors()> editors);

}  // namespace dvk
