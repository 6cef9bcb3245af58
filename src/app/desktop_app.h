#pragma once
// The desktop program from start to end: options, the previous scratch folder, the
// configuration chooser, the settings, the news session, the splash window while the data
// modules and the main window are made and the databases opened, the main loop, then the news
// session closed, the settings written and the scratch folder recorded for removal.
#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/app_services.h"

namespace dvk {

// Lets the window layers register what they provide, once the settings are loaded.
using RegisterServices = std::function<void(AppContext& ctx, AppServices& services)>;

// params are the parameters after the program name. Returns the process exit code: 0 after a
// normal end, 1 when start-up stopped.
int RunDesktop(QApplication& app, const std::vector<std::string>& params,
               const RegisterServices& registerServices);

}  // namespace dvk
