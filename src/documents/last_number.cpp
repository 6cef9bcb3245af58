#include "documents/last_number.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "common/file_io.h"
#include "common/text.h"

namespace dvk {

std::filesystem::path LastNumberFile(const std::string& ordersDir) {
    if (!ordersDir.empty()) return std::filesystem::path(ordersDir) / kLastNumberFileName;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path(ec) : program.parent_path()) / kLastNumberFileName;
}

void WriteLastNumber(const std::string& ordersDir, const std::string& number) {
    const auto bytes = TryToCp1251(Utf8Left(number, kLastNumberLength));
    if (!bytes) return;
    std::string record(kLastNumberLength + 1, '\0');
    record[0] = static_cast<char>(bytes->size());
    std::copy(bytes->begin(), bytes->end(), record.begin() + 1);
    try {
        WriteFileAtomically(LastNumberFile(ordersDir), record);
    } catch (const std::exception&) {
        // The number is a hint for the user; a folder that cannot be written loses nothing.
    }
}

std::string ReadLastNumber(const std::string& ordersDir) {
    std::string record;
    try {
        record = ReadWholeFile(LastNumberFile(ordersDir));
    } catch (const std::exception&) {
        return "???";
    }
    if (record.empty()) return "???";
    // A length byte beyond the record, or a short file, takes only what is there.
    const size_t n = std::min({static_cast<size_t>(static_cast<unsigned char>(record[0])),
                               kLastNumberLength, record.size() - 1});
    return FromCp1251(std::string_view(record).substr(1, n));
}

}  // namespace dvk
