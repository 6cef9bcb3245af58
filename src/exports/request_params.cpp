/*
 * Stores and restores the export header through KeyStore, and turns a DateTime's day count into
 * its 8 stored bytes and back. LoadRequestHeader starts from defaults and overwrites them value by
 * value, so the first failing read becomes an error text instead of an exception;
 * SaveRequestHeader writes all five values and turns any failure into one dvk::Error.
 */
#include "exports/request_params.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/error.h"

namespace dvk {
namespace {

// A stored 9998 gives 9999; a stored 9999 or a negative number starts again at 1.
constexpr int32_t kLastRequestNo = 9999;  // four digits in the file name

}  // namespace

std::string DateTimeBytes(DateTime value) {
    // bit_cast gives the double's bits; taking the low byte first makes the bytes little-endian on
    // any host (1.0 gives 00 00 00 00 00 00 F0 3F).
    uint64_t bits = std::bit_cast<uint64_t>(value.Days);
    std::string bytes(8, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
    return bytes;
}

std::optional<DateTime> DateTimeFromBytes(const std::string& bytes) {
    if (bytes.size() != 8) return std::nullopt;
    uint64_t bits = 0;
    // Rebuilt from the last byte down, so bytes[0] ends up lowest, mirroring DateTimeBytes.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    const double days = std::bit_cast<double>(bits);
    // Years 100 to 9999, the range a date-time can be shown in.
    if (!std::isfinite(days) || days < -657434 || days > 2958465) return std::nullopt;
    return DateTime{days};
}

LoadedRequestHeader LoadRequestHeader(const KeyStore& keys, const RequestFallbacks& fallbacks) {
    LoadedRequestHeader loaded;
    XmlRequestHeader& h = loaded.Header;
    // Defaults are set before any read, so an exception part way through keeps them for whatever
    // was not read.
    h.RequestNo = 1;
    h.Date = fallbacks.Today;
    try {
        h.FirmCode = keys.ReadString(kConfigKey, "FirmID");
        h.FirmName = keys.ReadString(kConfigKey, "FirmName");
        if (keys.ValueExists(kConfigKey, "OrderNo")) {
            const int32_t last = keys.ReadInt(kConfigKey, "OrderNo");
            // Stored 41 gives 42; stored 9999 or -3 gives 1.
            h.RequestNo = last >= 0 && last < kLastRequestNo ? last + 1 : 1;
        }
        if (keys.ValueExists(kConfigKey, "OrderDate")) {
            const auto date = DateTimeFromBytes(keys.ReadBinary(kConfigKey, "OrderDate"));
            // Thrown into the catch below, so a bad date becomes the Error text and the date stays
            // today.
            if (!date) throw Error("значение OrderDate не является датой");
            h.Date = *date;
        }
    } catch (const std::exception& e) {
        loaded.Error =
            std::string("Ошибка загрузки параметров из системного реестра!\r\n(") + e.what() + ")";
    }
    // Runs after the catch, so the fallbacks also fill in when a read failed before FirmID or
    // FirmName was reached.
    if (h.FirmCode.empty()) h.FirmCode = fallbacks.INN;
    if (h.FirmName.empty()) h.FirmName = fallbacks.FirmName;
    return loaded;
}

void SaveRequestHeader(KeyStore& keys, const XmlRequestHeader& header,
                       const std::string& fileName) {
    try {
        keys.WriteString(kConfigKey, "FirmID", header.FirmCode);
        keys.WriteString(kConfigKey, "FirmName", header.FirmName);
        keys.WriteInt(kConfigKey, "OrderNo", header.RequestNo);
        keys.WriteBinary(kConfigKey, "OrderDate", DateTimeBytes(header.Date));
        keys.WriteString(kConfigKey, "FileName", fileName);
    } catch (const std::exception& e) {
        throw Error(std::string("Ошибка записи параметров в системный реестр!\r\n(") + e.what() +
                    ")");
    }
}

}  // namespace dvk
