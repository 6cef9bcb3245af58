#pragma once
// The height a text object needs to show all of its text at its width, measured the way the
// page renderer lays text out (fonts at a fixed size in 1/20 mm units without hinting, the
// same inner gaps), so that the layout does not depend on the screen and a stretched text is
// neither cut off nor padded on any device.
#include "reports/report_pages.h"

namespace dvk {

// Needs a QGuiApplication (fonts).
[[nodiscard]] double MeasureTextHeightMm(const PageObject& text);

}  // namespace dvk
