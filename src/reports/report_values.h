#pragma once
// ReportValue makers for the provider's variables and functions, and the value of a table
// field with its own kind (a catalog value prints as the catalog stores it).
#include <cstdint>
#include <string>

#include "common/datetime.h"
#include "common/money.h"
#include "reports/report_data.h"

namespace dvk {

class FieldValue;

ReportValue TextValue(std::string text);
ReportValue IntegerValue(int64_t value);
ReportValue RealValue(double value);
ReportValue MoneyValue(Money value);
ReportValue DateValue(DateTime value);
ReportValue BooleanValue(bool value);
// A field without value is Empty; every other kind keeps its own.
ReportValue FieldReportValue(const FieldValue& value);

}  // namespace dvk
