/*
 * Converts a FieldValue, a variant over null, integer, float, money, text, logical and date, to
 * the type a caller asks for. Each As method switches on GetKind. Text is trimmed and read the way
 * a user types it, with "," accepted as the decimal separator; text that is not a number or a date
 * raises dvk::Error naming the value. Null becomes empty text, zero or false. Conversions to
 * integers round to nearest and refuse results beyond 64 bits.
 */
#include "catalog/store/field_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

std::string FormatFloat(double v) {
    char buf[400];
    // Shortest round-trip digits in fixed notation, never an exponent: 1e20 gives
    // 100000000000000000000 and 0.1 gives 0.1; even the smallest double's 324 decimals fit in 400
    // bytes.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    return s == "-0" ? "0" : s;
}

std::string FormatMoney(Money m) {
    // Four decimals, then trailing zeros and a lone point are dropped, so a text such as 12.5000
    // becomes 12.5.
    std::string s = m.ToString(4);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Texts read as numbers the way a user types them: blanks around, "." or "," as separator.
std::optional<double> ParseNumber(std::string_view text) {
    std::string t = Trim(text);
    // Blank text counts as zero rather than as a failure.
    if (t.empty()) return 0.0;
    // "3,5" becomes 3.5, while "1,234.5" becomes "1.234.5" and fails, since the parse stops at the
    // second point.
    for (char& c : t)
        if (c == ',') c = '.';
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed, so "12abc" is refused rather than read as 12.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

double TextAsNumber(const std::string& text) {
    if (auto v = ParseNumber(text)) return *v;
    throw Error("Значение \"" + text + "\" не является числом");
}

// "yyyy-mm-dd", the form CSV exports of spreadsheets and databases use.
std::optional<DateTime> ParseIsoDate(const std::string& t) {
    int y = 0, m = 0, d = 0, used = 0;
    // %n records how many characters were read, so anything after the day is refused, and %4d
    // stops the year at four digits.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 ||
        used != static_cast<int>(t.size()))
        return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const DateTime date = MakeDate(y, m, d);
    int y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(date, y2, m2, d2);
    // Decoding the built date back catches days the range check lets through: a 30th of February
    // decodes to another day and is refused.
    if (y2 != y || m2 != m || d2 != d) return std::nullopt;
    return date;
}

int64_t RoundToInteger(double v) {
    // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double r = std::nearbyint(v);
    // Checked before the conversion, which is undefined for a NaN or a number beyond 64 bits.
    if (!(r >= -0x1p63 && r < 0x1p63)) {
        char text[32];
        // The message shows the value before rounding.
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        throw Error("Значение " + std::string(text, end) + " вне допустимого диапазона");
    }
    return static_cast<int64_t>(r);
}

}  // namespace

std::string FieldValue::AsString() const {
    switch (GetKind()) {
        case Kind::Null:
            return "";
        case Kind::Integer:
            return std::to_string(std::get<int64_t>(v_));
        case Kind::Float:
            return FormatFloat(std::get<double>(v_));
        case Kind::Money:
            return FormatMoney(std::get<Money>(v_));
        case Kind::Text:
            return std::get<std::string>(v_);
        case Kind::Logical:
            return std::get<bool>(v_) ? "True" : "False";
        case Kind::Date:
            return FormatDate(std::get<DateTime>(v_));
    }
    return "";
}

int64_t FieldValue::ConvertedToInteger() const {
    switch (GetKind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return std::get<int64_t>(v_);
        case Kind::Float:
            return RoundToInteger(std::get<double>(v_));
        case Kind::Money:
            return RoundToInteger(std::get<Money>(v_).ToDouble());
        case Kind::Text: {
            // Integer text is read exactly first, so 9007199254740993 stays exact instead of
            // passing through a double; other text such as "12,6" is read as a number and rounded,
            // giving 13.
            const std::string t = Trim(std::get<std::string>(v_));
            int64_t i = 0;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), i);
            if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return i;
            return RoundToInteger(TextAsNumber(std::get<std::string>(v_)));
        }
        case Kind::Logical:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Date:
            // Floored, so a time of day never rounds up to the next day; a negative fraction goes
            // down: -0.5 gives -1.
            return static_cast<int64_t>(std::floor(std::get<DateTime>(v_).Days));
    }
    return 0;
}

double FieldValue::AsFloat() const {
    switch (GetKind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return static_cast<double>(std::get<int64_t>(v_));
        case Kind::Float:
            return std::get<double>(v_);
        case Kind::Money:
            return std::get<Money>(v_).ToDouble();
        case Kind::Text:
            // Blank text gives 0; text that is no number raises.
            return TextAsNumber(std::get<std::string>(v_));
        case Kind::Logical:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Date:
            return std::get<DateTime>(v_).Days;
    }
    return 0;
}

Money FieldValue::AsMoney() const {
    switch (GetKind()) {
        case Kind::Money:
            return std::get<Money>(v_);
        case Kind::Integer:
            return Money::FromInt(std::get<int64_t>(v_));
        case Kind::Text: {
            const std::string t = Trim(std::get<std::string>(v_));
            if (t.empty()) return Money();
            // Money::Parse is tried first; a text it refuses is read by TextAsNumber, which takes
            // "," as separator and raises when the text is no number.
            if (auto m = Money::Parse(t)) return *m;
            return Money::FromDouble(TextAsNumber(t));
        }
        default:
            // Null, Float, Logical and Date go through AsFloat: null gives zero money, true gives
            // one.
            return Money::FromDouble(AsFloat());
    }
}

bool FieldValue::AsBool() const {
    switch (GetKind()) {
        case Kind::Logical:
            return std::get<bool>(v_);
        case Kind::Text: {
            // Words match after trimming and upper-casing, so " yes " is true; any other text is
            // read as a number, so "2" is true, "0,0" false, and text that is neither raises.
            const std::string t = UpperCase(Trim(std::get<std::string>(v_)));
            if (t == "TRUE" || t == "T" || t == "YES") return true;
            if (t == "FALSE" || t == "F" || t == "NO" || t.empty()) return false;
            return AsFloat() != 0;
        }
        default:
            return AsFloat() != 0;
    }
}

DateTime FieldValue::AsDate() const {
    if (GetKind() == Kind::Date) return std::get<DateTime>(v_);
    if (GetKind() == Kind::Text) {
        const std::string t = Trim(std::get<std::string>(v_));
        if (t.empty()) return DateTime{};
        if (auto d = ParseDate(t)) return *d;
        if (auto d = ParseIsoDate(t)) return *d;
        throw Error("Значение \"" + t + "\" не является датой");
    }
    // Any other kind is read as a day count through AsFloat, so the integer 3 is the date three
    // days after day zero.
    return DateTime{AsFloat()};
}

}  // namespace dvk
