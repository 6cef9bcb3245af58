#pragma once
// The currency-date file Dorvani.lcu: the day the currency rates were last confirmed, so that
// the rates are offered once a day. Exactly 8 bytes, one date-time (days since 30.12.1899) as
// a little-endian IEEE double. It lives in ServerDir, or in programDir when ServerDir is empty.
#include <filesystem>
#include <string>

#include "common/datetime.h"

namespace dvk {

std::filesystem::path CurrencyDateFile(const std::string& serverDir,
                                       const std::filesystem::path& programDir);

// The stored date; a missing or unreadable file, or one of another size, counts as the day
// before today.
DateTime ReadCurrencyDate(const std::filesystem::path& file, DateTime today);

// Records today (the whole day). A file that cannot be written is ignored: the rates are then
// offered again at the next start.
void WriteCurrencyDate(const std::filesystem::path& file, DateTime today);

// Whether the daily rate question is due: the switch is on and today is later than the stored
// date.
bool CurrencyPromptDue(bool autoLoadCurrency, const std::filesystem::path& file, DateTime now);

}  // namespace dvk
