/*
 * Wraps plain values and catalog field values in ReportValue while keeping their kind: integers
 * and money are held as doubles, and dates by their day count.
 */
#include "reports/report_values.h"

#include "catalog/store/field_value.h"

namespace dvk {

ReportValue TextValue(std::string text) { return {ReportValueKind::Text, std::move(text)}; }
ReportValue IntegerValue(int64_t value) {
    return {ReportValueKind::Integer, static_cast<double>(value)};
}
ReportValue RealValue(double value) { return {ReportValueKind::Real, value}; }
ReportValue MoneyValue(Money value) { return {ReportValueKind::Money, value.ToDouble()}; }
ReportValue DateValue(DateTime value) { return {ReportValueKind::Date, value.Days}; }
ReportValue BooleanValue(bool value) { return {ReportValueKind::Boolean, value}; }

ReportValue FieldReportValue(const FieldValue& value) {
    switch (value.GetKind()) {
        // A null field becomes the default-built ReportValue.
        case FieldValue::Kind::Null:
            return {};
        case FieldValue::Kind::Integer:
            return IntegerValue(value.AsInteger());
        case FieldValue::Kind::Float:
            return RealValue(value.AsFloat());
        case FieldValue::Kind::Money:
            return MoneyValue(value.AsMoney());
        case FieldValue::Kind::Logical:
            return BooleanValue(value.AsBool());
        case FieldValue::Kind::Date:
            return DateValue(value.AsDate());
        case FieldValue::Kind::Text:
            // Text leaves the switch and is read with AsString below.
            break;
    }
    return TextValue(value.AsString());
}

}  // namespace dvk
