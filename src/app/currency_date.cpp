/*
 * Locates, reads and writes the currency-date file and decides from it whether the rate question
 * is due. WriteCurrencyDate stores today's date without its time, so a later run on the same day
 * does not find today later than the stored day.
 */
#include "app/currency_date.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/file_io.h"

namespace dvk {

std::filesystem::path CurrencyDateFile(const std::string& serverDir,
                                       const std::filesystem::path& programDir) {
    const std::filesystem::path folder =
        serverDir.empty() ? programDir : std::filesystem::path(serverDir);
    return folder / "Dorvani.lcu";
}

DateTime ReadCurrencyDate(const std::filesystem::path& file, DateTime today) {
    // The fallback: floor drops the time of day, so now 10.75 gives 9.
    const DateTime yesterday{std::floor(today.Days) - 1};
    std::string bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const std::exception&) {
        return yesterday;
    }
    if (bytes.size() != 8) return yesterday;
    uint64_t bits = 0;
    // bytes[7] is shifted in first and ends up most significant, which reads the eight bytes as
    // little-endian.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    const double days = std::bit_cast<double>(bits);
    // A NaN or infinite value also falls back to the day before.
    return std::isfinite(days) ? DateTime{days} : yesterday;
}

void WriteCurrencyDate(const std::filesystem::path& file, DateTime today) {
    uint64_t bits = std::bit_cast<uint64_t>(std::floor(today.Days));
    std::string bytes(8, '\0');
    // The lowest byte is written first, matching the read order above.
    for (size_t i = 0; i < 8; ++i, bits >>= 8) bytes[i] = static_cast<char>(bits & 0xFF);
    try {
        WriteFileAtomically(file, bytes);
    } catch (const std::exception&) {
    }
}

bool CurrencyPromptDue(bool autoLoadCurrency, const std::filesystem::path& file, DateTime now) {
    if (!autoLoadCurrency) return false;
    const double today = std::floor(now.Days);
    // Example: stored 10 and now 11.3 give 11 > 10, so it is due; now 10.9 gives 10, not due. A
    // missing file gives yesterday, so the question is due.
    return today > ReadCurrencyDate(file, now).Days;
}

}  // namespace dvk
