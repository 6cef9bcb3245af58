/*
 * Converts between calendar dates and DateTime day counts, with 30.12.1899 as day zero. DayNumber
 * counts days from 1.1.0001, and kEpoch is subtracted or added to move between that count and a
 * DateTime. ParseDate checks the parts before converting; formatting decodes the whole-day part
 * and, for the time, the fraction.
 */
#include "common/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace dvk {
namespace {

// Days from 1.1.0001 (proleptic Gregorian) to the given date, 1.1.0001 being day 1.
constexpr long DayNumber(int y, int m, int d) {
    constexpr int kCum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const long yy = y - 1;
    // Whole earlier years give 365 days each plus the leap days yy/4 - yy/100 + yy/400;
    // DayNumber(1, 1, 1) is 0 + 0 + 1 = 1.
    return yy * 365 + yy / 4 - yy / 100 + yy / 400 + kCum[m - 1] + (leap && m > 2 ? 1 : 0) + d;
}

// A compile-time constant, so dates made while other files' globals initialise are right too.
constexpr long kEpoch = DayNumber(1899, 12, 30);

bool ValidDate(int y, int m, int d) {
    static const int kLen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kLen[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace

DateTime MakeDate(int year, int month, int day) {
    return DateTime{static_cast<double>(DayNumber(year, month, day) - kEpoch)};
}

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    DateTime d = MakeDate(year, month, day);
    const double t = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Day -1 at 06:00 becomes -1.25, not -0.75.
    d.Days += d.Days < 0 ? -t : t;  // negative dates carry the time as a positive fraction away
    return d;
}

int DatePart(DateTime value) { return static_cast<int>(std::trunc(value.Days)); }

void DecodeDate(DateTime value, int& year, int& month, int& day) {
    const long n = DatePart(value) + kEpoch;
    // n/366 + 1 never exceeds the true year, so the loop needs only to count up.
    int y = static_cast<int>(n / 366) + 1;
    while (DayNumber(y + 1, 1, 1) <= n) ++y;
    int m = 1;
    while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
    year = y, month = m, day = static_cast<int>(n - DayNumber(y, m, 1) + 1);
}

std::string FormatDate(DateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
    return buf;
}

std::string FormatIsoDate(DateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string FormatDateTime(DateTime value) {
    // fabs reads a negative date's time the same way MakeDateTime stored it.
    const double frac = std::fabs(value.Days - std::trunc(value.Days));
    int secs = static_cast<int>(std::lround(frac * 86400.0));
    // Rounding a fraction just under one gives 86400; it is held at 23:59:59 instead of rolling
    // over.
    if (secs >= 86400) secs = 86399;
    char buf[48];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
    return FormatDate(value) + buf;
}

std::optional<DateTime> ParseDate(std::string_view text) {
    int part[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, k = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits[k] > 4) return std::nullopt;
            part[k] = part[k] * 10 + (c - '0');
        } else if ((c == '.' || c == '-' || c == '/') && k < 2 && digits[k] > 0) {
            ++k;
        } else {
            return std::nullopt;
        }
    }
    // Day and month take one or two digits, the year exactly four: "5.3.2024" is 5 March 2024.
    if (k != 2 || digits[2] != 4 || digits[0] > 2 || digits[1] > 2) return std::nullopt;
    if (!ValidDate(part[2], part[1], part[0])) return std::nullopt;
    return MakeDate(part[2], part[1], part[0]);
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

}  // namespace dvk
