#pragma once
// RegisterSelectionWindows: the new-selection and open-selection services of the main window.
// A new window queues its properties dialog; when it is made from a registry window, the order
// files markedFiles gives for that window are added after the dialog, whatever its answer.
// A file that cannot be read opens no window (the load said why).
#include <functional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/app_services.h"

namespace dvk {

using MarkedOrderFilesOf = std::function<std::vector<std::string>(ChildWindow* registry)>;

void RegisterSelectionWindows(AppContext& ctx, AppServices& services,
                              MarkedOrderFilesOf markedFiles = {});

}  // namespace dvk
