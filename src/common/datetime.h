#pragma once
// Date-times as the stored files keep them: days since 30.12.1899, the fraction being the
// time of day. "Today" comes from a Clock so that tests can fix it.
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

struct DateTime {
    double Days = 0;
    auto operator<=>(const DateTime&) const = default;
};

DateTime MakeDate(int year, int month, int day);
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second);
void DecodeDate(DateTime value, int& year, int& month, int& day);
int DatePart(DateTime value);  // whole days, the time of day dropped

std::string FormatDate(DateTime value);      // "dd.mm.yyyy"
std::string FormatDateTime(DateTime value);  // "dd.mm.yyyy hh:mm:ss"
std::string FormatIsoDate(DateTime value);   // "yyyy-mm-dd", the day only
// "d.m.yyyy" or "dd.mm.yyyy" (also "-" and "/" as separators); nullopt for anything else.
[[nodiscard]] std::optional<DateTime> ParseDate(std::string_view text);

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The local wall clock.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that says what the test sets.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }

private:
    DateTime now_;
};

}  // namespace dvk
