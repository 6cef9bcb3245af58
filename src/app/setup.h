#pragma once
// TdvkSetup: the program's settings. Firm data, defaults for new orders and the FTP account
// come from the configuration's settings file (DORovadirud.ini in the catalog folder, shared by
// everybody who works with that catalog); window states and behaviour switches from the
// per-user key store under the program key. Read once at start-up (Load), written once at the
// end (Save); nothing reaches the disk in between.
//
// The run-time values of the active document (its currency, rates and VAT) and the debug
// switch live in the Workspace, beside the catalog they are used with.
//
// Plain C++: the dialogs and windows read and write the members directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/config/path_set.h"
#include "common/ini_file.h"

namespace dvk {

class KeyStore;
class Prompt;

class TdvkSetup {
public:
    TdvkSetup(const PathSet& paths, KeyStore& keys, Prompt& prompt);

    // When the settings file exists: reads it, reads the key store, then creates the working
    // folders; returns (and sets IniLoaded to) whether the file existed. An NDSTax that is not
    // a number raises dvk::Error, which ends start-up. A key store that cannot be read is shown
    // and the defaults stay.
    bool Load();
    // When IniLoaded: writes the key store values, then the settings file (saved keys only;
    // every other line of the file stays as it is on disk). Failures are shown.
    void Save();

    void LoadIni(const IniFile& ini);
    void SaveIni(IniFile& ini) const;
    void LoadRegistry();
    void SaveRegistry() const;

    // Phone1, Phone2, Phone3 and Fax joined by commas, the first one after ZipCode and a blank.
    std::string PhoneLine() const;

    bool IniLoaded = false;

    // [Firm]
    std::string Name, Logo, Address, JustAddress, ZipCode, Phone1, Phone2, Phone3, Fax, EMail,
        Internet, INN, Account, Director, BookKeeper;
    // [Money], [Tax]
    int32_t CurCurrency = 0;
    float NDSTax = 18;
    bool TotalNDS = true;                      // not saved
    bool ShowIncludingNDS = true;              // not saved
    int32_t PriceGrpNo = 0;                    // not saved
    std::vector<std::string> PriceGroupNames;  // [PriceGroupNames] 1..10, not saved
    // [Defaults]
    std::string DefProfSys, DefFurnSys;
    int32_t DefFurnSysGroup = 0;  // not saved
    std::string DefInnerProfColor, DefOuterProfColor, DefFurnColor, DefHandle;
    int32_t DefMaterial = 1;
    int32_t DefFalzType = 0, DefDornType = 0, DefStulpFalzType = 0, DefFlugelType = 0;
    float DefProfWidth = 0, DefProfThickness = 0;
    bool UserDefineHeight = true;  // not saved
    std::string ReportLogo;        // [Report] Logo, not saved
    // [FTP]; the account and password are hex-encoded in the file
    std::string ftpHost;
    int32_t ftpPort = 21;
    std::string ftpUserName, ftpPassword, ftpDir;
    bool ftpUpload = false;
    // [News] ServiceList, not saved: where the news client learns its server's address; empty
    // turns the news off. Set by whoever installs the catalog, like the keys that are not saved.
    std::string NewsServiceList;

    // Key store values under the program key.
    uint8_t TechnologMainWinState = 0;   // 0 normal, 1 minimised, 2 maximised
    uint8_t TechnologOrderWinState = 0;  // given to the first child window opened
    uint8_t TechnologDesignWinState = 0;
    int32_t TechnologDesignFormW = 640;
    int32_t TechnologDesignFormH = 480;
    bool AlertIfNotFull = true;
    bool AutoReg = true;
    bool AutoOpenReg = true;
    bool MoveToRecycled = true;
    bool AutoLoadCurrency = true;

private:
    const PathSet& paths_;
    KeyStore& keys_;
    Prompt& prompt_;
};

// The FTP account's stored form: every cp1251 byte as two lower-case hex digits ("abc" is
// "616263"). Decoding reads pairs (a single trailing digit is a byte of its own) and gives
// nullopt for a text that is not hex; raises dvk::Error for a text without a cp1251 form.
std::string EncodeHexText(const std::string& utf8);
std::optional<std::string> DecodeHexText(const std::string& hex);

// The fifteen keys of section Firm, each with its member, in the order of the firm data dialog,
// which is also the order of reading and writing.
struct FirmKey {
    const char* name;
    std::string TdvkSetup::*field;
};
inline constexpr FirmKey kFirmKeys[] = {
    {"Name", &TdvkSetup::Name},
    {"Logo", &TdvkSetup::Logo},
    {"Address", &TdvkSetup::Address},
    {"JustAddress", &TdvkSetup::JustAddress},
    {"ZipCode", &TdvkSetup::ZipCode},
    {"Phone1", &TdvkSetup::Phone1},
    {"Phone2", &TdvkSetup::Phone2},
    {"Phone3", &TdvkSetup::Phone3},
    {"Fax", &TdvkSetup::Fax},
    {"EMail", &TdvkSetup::EMail},
    {"Internet", &TdvkSetup::Internet},
    {"INN", &TdvkSetup::INN},
    {"Account", &TdvkSetup::Account},
    {"Director", &TdvkSetup::Director},
    {"BookKeeper", &TdvkSetup::BookKeeper},
};

// Whether the firm data the news session and the reports need are there: name, first phone
// and e-mail (the fields the firm data dialog marks). Start-up asks for them otherwise.
bool FirmRequiredFilled(const TdvkSetup& setup);

// "?????? #1" ... : the names a settings file without them gives the ten price groups.
std::string DefaultPriceGroupName(int number);

}  // namespace dvk
