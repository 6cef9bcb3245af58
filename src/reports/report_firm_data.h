#pragma once
// The firm's own details as the printed documents show them (letterheads, signatures), and the
// logo a template may load. They come from the configuration's settings file: section [Firm],
// and Logo of section [Report]. The desktop program fills them from its settings; the
// command-line tool reads them from the catalog folder's settings file.
#include <filesystem>
#include <string>

namespace dvk {

class IniFile;

struct ReportFirmData {
    std::string ConfigName, Name, Address, JustAddress, ZipCode, Phone1, Phone2, Phone3, Fax, EMail,
        Internet, INN, Account, Director, BookKeeper, ReportLogo;

    // Phone1, Phone2, Phone3 and Fax, the empty ones left out, joined by commas without a
    // blank; the first one after ZipCode and a blank. Empty when all four are.
    std::string PhoneLine() const;
};

// The [Firm] values and the [Report] Logo of a settings file; ConfigName stays empty.
ReportFirmData ReadReportFirmData(const IniFile& ini);
// As above from the file; empty values when it does not exist. A file that exists but cannot
// be read raises dvk::Error.
ReportFirmData LoadReportFirmData(const std::filesystem::path& settingsFile);

}  // namespace dvk
