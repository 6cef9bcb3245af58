#pragma once
// The main window's "Дизайнер отчетов...": one designer window at a time, on an empty report
// with the configuration's ReportDir as its folder, its preview running over the documents
// open in the main window. Closing the main window closes the designer first, asking about an
// unsaved template; cancelling that keeps the program open.
#include "app/app_context.h"
#include "app/app_services.h"

namespace dvk {

void RegisterReportDesigner(AppContext& ctx, AppServices& services);

}  // namespace dvk
