#pragma once
// The firm's details a printed document shows, as the desktop program's
// settings hold them, with the name of the configuration the program runs.
#include <string>

#include "reports/report_firm_data.h"

namespace dvk {

class TdvkSetup;

[[nodiscard]] ReportFirmData ReportFirmFromSetup(const TdvkSetup& setup,
                                                 const std::string& configName);

}  // namespace dvk
