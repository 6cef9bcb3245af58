#pragma once
// The request header the export dialog remembers between runs, kept in the per-user key store
// under the configuration key: FirmID and FirmName (texts), OrderNo (32-bit integer, the last
// request number used), OrderDate (8 bytes: the little-endian double of the date-time, days
// since 30.12.1899) and FileName (the last file written; kept for other programs, never read).
#include <optional>
#include <string>

#include "exports/xml_request.h"

namespace dvk {

class KeyStore;

// What the dialog opens with where nothing is stored: the firm's tax number as its code, the
// firm's name, today's date.
struct RequestFallbacks {
    std::string INN;
    std::string FirmName;
    DateTime Today;
};

struct LoadedRequestHeader {
    XmlRequestHeader Header;  // order list and comment empty
    // "" when everything was read, else "Ошибка загрузки параметров из системного
    // реестра!\r\n(<reason>)"; the values read before the failure are kept, the rest fall back.
    std::string Error;
};

// The stored values with the fallbacks: an empty or missing FirmID or FirmName takes the
// fallback's; the request number is the stored one plus 1, or 1 when none is stored or the next
// one would not fit four digits; a missing or unreadable date is today.
[[nodiscard]] LoadedRequestHeader LoadRequestHeader(const KeyStore& keys,
                                                    const RequestFallbacks& fallbacks);
// Throws dvk::Error "Ошибка записи параметров в системный реестр!\r\n(<reason>)".
void SaveRequestHeader(KeyStore& keys, const XmlRequestHeader& header, const std::string& fileName);

// The 8 stored bytes of a date-time and back; nullopt for bytes that are no date.
std::string DateTimeBytes(DateTime value);
[[nodiscard]] std::optional<DateTime> DateTimeFromBytes(const std::string& bytes);

}  // namespace dvk
