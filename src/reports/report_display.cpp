/*
 * Turns report values into the text a text object prints. DisplayValue sends the default format,
 * "text" and every non-numeric kind to the per-kind default display. It applies "money", "date",
 * "datetime" or a digit pattern to numbers and dates. A pattern is parsed into a NumberPattern,
 * printed by FormatReportNumber with all its places, and then cut back by its optional trailing
 * zeros.
 */
#include "reports/report_display.h"

#include <cmath>
#include <cstdio>

#include "common/datetime.h"

namespace dvk {
namespace {

// Decimals counts the "0" places after the mark and Optional the "#" places that follow them;
// their sum is kept within 10, the range FormatReportNumber takes.
struct NumberPattern {
    int Decimals = 0;  // always shown
    int Optional = 0;  // shown when not zero
    bool Group = false;
};

// "0", "0.00", "0.###", "# ##0", "# ##0.00#": after the ".", each "0" is a decimal always
// shown and each "#" that follows one shown only when it is not a trailing zero.
bool ParsePattern(const std::string& format, NumberPattern& out) {
    std::string body = format;
    // "# ##0" is five characters and cutting four keeps its last "0", so "# ##0.00#" goes on as
    // "0.00#" with Group set.
    if (body.rfind("# ##0", 0) == 0) {
        out.Group = true;
        body = body.substr(4);
    }
    if (body.empty() || body[0] != '0') return false;
    if (body.size() == 1) return true;
    if (body[1] != '.' || body.size() < 3) return false;
    for (size_t i = 2; i < body.size(); ++i) {
        if (body[i] == '0' && out.Optional == 0)
            ++out.Decimals;
        else if (body[i] == '#')
            ++out.Optional;
        else
            return false;
    }
    return out.Decimals + out.Optional <= 10;
}

std::string ApplyPattern(double number, const NumberPattern& pattern) {
    std::string text =
        FormatReportNumber(number, pattern.Decimals + pattern.Optional, pattern.Group);
    // Drops up to Optional trailing zeros, then a comma left bare: 2.0 with "0.###" prints
    // "2,000", loses three zeros and the comma, and shows "2"; 1.5 with "0.0##" shows "1,5".
    for (int i = 0; i < pattern.Optional && text.back() == '0'; ++i) text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A blank goes before each digit that has a multiple of three digits after it: "1234567"
        // becomes "1 234 567".
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string Shortest(double value) {
    std::string text = FormulaToText(value);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

double Number(const ReportValue& value) {
    if (const double* d = std::get_if<double>(&value.Value)) return *d;
    if (const bool* b = std::get_if<bool>(&value.Value)) return *b ? 1 : 0;
    return FormulaToNumber(value.Value);
}

std::string DefaultDisplay(const ReportValue& value) {
    switch (value.Kind) {
        case ReportValueKind::Empty:
            return "";
        case ReportValueKind::Text:
            return FormulaToText(value.Value);
        case ReportValueKind::Integer:
            return FormatReportNumber(Number(value), 0, false);
        case ReportValueKind::Real:
            return Shortest(Number(value));
        case ReportValueKind::Money:
            return FormatReportNumber(Number(value), 2, true);
        case ReportValueKind::Date:
            return FormatDate(DateTime{Number(value)});
        case ReportValueKind::Boolean:
            return FormulaToBool(value.Value) ? "Да" : "Нет";
    }
    return "";
}

bool IsNumeric(ReportValueKind kind) {
    return kind == ReportValueKind::Integer || kind == ReportValueKind::Real ||
           kind == ReportValueKind::Money || kind == ReportValueKind::Date;
}

}  // namespace

bool IsKnownFormat(const std::string& format) {
    NumberPattern pattern;
    return format.empty() || format == "money" || format == "date" || format == "datetime" ||
           format == "text" || ParsePattern(format, pattern);
}

std::string FormatReportNumber(double value, int decimals, bool group) {
    if (!std::isfinite(value)) return Shortest(value);
    const long double scale = std::pow(10.0L, decimals);
    long double rounded = std::round(static_cast<long double>(value) * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0,00"
    char buf[64];
    // The absolute value is printed so that grouping sees digits only, and the sign is put back in
    // front: -1234.567 with 2 and grouping rounds to -1234.57, prints "1234.57", groups "1 234"
    // and ends as "-1 234,57". With 0 decimals "%.0Lf" writes no point and the fraction stays
    // empty.
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, std::fabs(rounded));
    std::string text = buf;
    const size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : "," + text.substr(dot + 1);
    if (group) whole = GroupThousands(whole);
    return (rounded < 0 ? "-" : "") + whole + fraction;
}

std::string DisplayValue(const ReportValue& value, const std::string& format) {
    // Text, Boolean and Empty values ignore any format; Date counts as numeric, so a digit pattern
    // prints its day number.
    if (format.empty() || format == "text" || !IsNumeric(value.Kind)) return DefaultDisplay(value);
    const double number = Number(value);
    if (format == "money") return FormatReportNumber(number, 2, true);
    if (format == "date") return FormatDate(DateTime{number});
    if (format == "datetime") return FormatDateTime(DateTime{number}).substr(0, 16);
    NumberPattern pattern;
    ParsePattern(format, pattern);
    return ApplyPattern(number, pattern);
}

}  // namespace dvk
