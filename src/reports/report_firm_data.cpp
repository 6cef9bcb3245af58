/*
 * Fills the firm details that documents print from a settings file. A table pairs each [Firm] key
 * with the member it fills, so ReadReportFirmData fills them all in one loop. LoadReportFirmData
 * adds a check that the file exists, and PhoneLine joins the phone members into one line.
 */
#include "reports/report_firm_data.h"

#include "common/ini_file.h"

namespace dvk {
namespace {

struct FirmKey {
    const char* name;
    // A pointer to a member, so one table entry names both the key and the field it fills.
    std::string ReportFirmData::*field;
};
// The keys of section [Firm] the documents print; Logo of that section is the firm dialog's
// own picture, not the one reports load.
constexpr FirmKey kFirmKeys[] = {
    {"Name", &ReportFirmData::Name},
    {"Address", &ReportFirmData::Address},
    {"JustAddress", &ReportFirmData::JustAddress},
    {"ZipCode", &ReportFirmData::ZipCode},
    {"Phone1", &ReportFirmData::Phone1},
    {"Phone2", &ReportFirmData::Phone2},
    {"Phone3", &ReportFirmData::Phone3},
    {"Fax", &ReportFirmData::Fax},
    {"EMail", &ReportFirmData::EMail},
    {"Internet", &ReportFirmData::Internet},
    {"INN", &ReportFirmData::INN},
    {"Account", &ReportFirmData::Account},
    {"Director", &ReportFirmData::Director},
    {"BookKeeper", &ReportFirmData::BookKeeper},
};

}  // namespace

std::string ReportFirmData::PhoneLine() const {
    std::string line;
    for (const std::string* phone : {&Phone1, &Phone2, &Phone3, &Fax}) {
        if (phone->empty()) continue;
        // With ZipCode "123", Phone1 empty, Phone2 "111" and Fax "222", the line is "123 111,222".
        // An empty ZipCode leaves the line starting with a blank.
        line += line.empty() ? ZipCode + " " + *phone : "," + *phone;
    }
    return line;
}

ReportFirmData ReadReportFirmData(const IniFile& ini) {
    ReportFirmData firm;
    for (const auto& key : kFirmKeys) firm.*key.field = ini.ReadString("Firm", key.name, "");
    firm.ReportLogo = ini.ReadString("Report", "Logo", "");
    return firm;
}

ReportFirmData LoadReportFirmData(const std::filesystem::path& settingsFile) {
    std::error_code ec;
    // The error_code form of exists does not throw. A failure to check counts as a missing file,
    // so the result is all empty.
    if (!std::filesystem::exists(settingsFile, ec)) return {};
    return ReadReportFirmData(IniFile::Load(settingsFile));
}

}  // namespace dvk
