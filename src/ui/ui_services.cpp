#include "ui/ui_services.h"

namespace dvk {

void RegisterUiServices(AppContext& /*ctx*/, AppServices& /*services*/) {}

}  // namespace dvk
