/*
 * Loads and saves the program settings of TdvkSetup from two stores: the settings file, an IniFile
 * at paths_.SettingsFile, and integer values under kProgramKey in the key store. Load reads the
 * file, then the key store, then creates the working folders; when the file is missing it does
 * nothing, and Save then does nothing either. Save writes the key store first, then merges the
 * fields onto a fresh read of the file. The FTP user name and password go to the file as hex text
 * of their CP1251 bytes. Key store errors and file write errors are shown through the prompt, not
 * rethrown.
 */
#include "app/setup.h"

#include <filesystem>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"
#include "common/values.h"
#include "reports/report_firm_data.h"

namespace dvk {
namespace {

constexpr const char* kFirm = "Firm";
constexpr const char* kTax = "Tax";
constexpr const char* kDefaults = "Defaults";
constexpr const char* kFtp = "FTP";

// Value of one hexadecimal digit of either case, or -1 for anything else.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An encoded key that does not decode reads as its default, like any key of the wrong form.
std::string ReadHex(const IniFile& ini, const char* key) {
    // A value that is not hex, such as "zz", yields an empty string, the same as a missing key.
    return DecodeHexText(ini.ReadString(kFtp, key, "")).value_or("");
}

}  // namespace

std::string EncodeHexText(const std::string& utf8) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Each byte after the CP1251 conversion becomes two lower-case digits: "Ab" gives bytes 0x41
    // 0x62, written as "4162".
    for (unsigned char byte : ToCp1251(utf8)) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::optional<std::string> DecodeHexText(const std::string& hex) {
    std::string bytes;
    // Digits are taken in pairs; an odd-length input ends with one digit alone, so "414" gives
    // bytes 0x41 and 0x04.
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2 && j < hex.size(); ++j) {
            const int d = HexDigit(hex[j]);
            // Any non-hex character rejects the whole text instead of being skipped.
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        bytes += static_cast<char>(value);
    }
    return FromCp1251(bytes);
}

// The number follows the fixed prefix as "#n", e.g. 3 ends in "#3"; LoadIni uses it as the default
// for each of the ten group names.
std::string DefaultPriceGroupName(int number) { return "?????? #" + std::to_string(number); }

TdvkSetup::TdvkSetup(const PathSet& paths, KeyStore& keys, Prompt& prompt)
    : paths_(paths), keys_(keys), prompt_(prompt) {}

bool TdvkSetup::Load() {
    std::error_code ec;
    // An empty path or anything that is not a regular file, including a failed check whose error
    // the code absorbs, leaves IniLoaded false.
    IniLoaded =
        !paths_.SettingsFile.empty() && std::filesystem::is_regular_file(paths_.SettingsFile, ec);
    if (!IniLoaded) return false;
    {
        // The wait cursor covers only reading the file; LoadRegistry sets its own.
        WaitCursor wait(prompt_);
        // A bad NDS rate throws out of Load with IniLoaded already true, and the key store is then
        // not read.
        LoadIni(IniFile::Load(paths_.SettingsFile));
    }
    LoadRegistry();
    CreateWorkingFolders(paths_);
    return true;
}

void TdvkSetup::Save() {
    // With no settings file loaded neither store is written, so such a run leaves the key store
    // untouched too.
    if (!IniLoaded) return;
    SaveRegistry();
    WaitCursor wait(prompt_);
    try {
        // Written onto the file as it is now, so keys edited outside during the run survive.
        std::error_code ec;
        // Keys that SaveIni does not write, such as TotalNDS, PriceGroupNames, Report/Logo and
        // News/ServiceList, keep their value in the file; if the file is gone, only the written
        // keys make up the new one.
        IniFile ini = std::filesystem::exists(paths_.SettingsFile, ec)
                          ? IniFile::Load(paths_.SettingsFile)
                          : IniFile();
        SaveIni(ini);
        ini.Save(paths_.SettingsFile);
    } catch (const std::exception& e) {
        prompt_.ShowError(std::string("Ошибка записи файла настроек!\r\n(") + e.what() + ")");
    }
}

void TdvkSetup::LoadIni(const IniFile& ini) {
    for (const auto& key : kFirmKeys) this->*key.field = ini.ReadString(kFirm, key.name, "");
    CurCurrency = ini.ReadInteger("Money", "CurCurrency", 0);
    // Spaces are removed before parsing, so " 20 " reads as 20; a missing key reads as 18.
    const std::string tax = ini.ReadString(kTax, "NDSTax", "18");
    const auto rate = ParseIniFloat(RemoveSpaces(tax));
    if (!rate) throw Error("Ставка НДС в файле настроек не является числом: \"" + tax + "\"");
    NDSTax = *rate;
    TotalNDS = ini.ReadBool(kTax, "TotalNDS", true);
    ShowIncludingNDS = ini.ReadBool(kTax, "ShowIncludingNDS", true);
    PriceGrpNo = ini.ReadInteger(kTax, "PriceGrpNo", 0);
    PriceGroupNames.clear();
    // Always exactly ten names, numbered from 1; clearing first keeps a second load from appending
    // another ten.
    for (int n = 1; n <= 10; ++n)
        PriceGroupNames.push_back(
            ini.ReadString("PriceGroupNames", std::to_string(n), DefaultPriceGroupName(n)));
    DefProfSys = ini.ReadString(kDefaults, "DefProfSys", "");
    DefFurnSys = ini.ReadString(kDefaults, "DefFurnSys", "");
    DefFurnSysGroup = ini.ReadInteger(kDefaults, "DefFurnSysGroup", 0);
    DefInnerProfColor = ini.ReadString(kDefaults, "DefInnerProfColor", "");
    DefOuterProfColor = ini.ReadString(kDefaults, "DefOuterProfColor", "");
    DefFurnColor = ini.ReadString(kDefaults, "DefFurnColor", "");
    DefHandle = ini.ReadString(kDefaults, "DefHandle", "");
    DefMaterial = ini.ReadInteger(kDefaults, "DefMaterial", 1);
    DefFalzType = ini.ReadInteger(kDefaults, "DefFalzType", 0);
    DefDornType = ini.ReadInteger(kDefaults, "DefDornType", 0);
    DefStulpFalzType = ini.ReadInteger(kDefaults, "DefStulpFalzType", 0);
    DefFlugelType = ini.ReadInteger(kDefaults, "DefFlugelType", 0);
    DefProfWidth = ini.ReadFloat(kDefaults, "DefProfWidth", 0);
    DefProfThickness = ini.ReadFloat(kDefaults, "DefProfThickness", 0);
    ReportLogo = ini.ReadString("Report", "Logo", "");
    UserDefineHeight = ini.ReadBool(kDefaults, "UserDefineHeight", true);
    ftpHost = ini.ReadString(kFtp, "ftpHost", "");
    // Port 21 when the key is absent.
    ftpPort = ini.ReadInteger(kFtp, "ftpPort", 21);
    ftpUserName = ReadHex(ini, "ftpUserName");
    ftpPassword = ReadHex(ini, "ftpPassword");
    ftpDir = ini.ReadString(kFtp, "ftpDir", "");
    ftpUpload = ini.ReadBool(kFtp, "ftpUpload", false);
    NewsServiceList = ini.ReadString("News", "ServiceList", "");
}

void TdvkSetup::SaveIni(IniFile& ini) const {
    ini.WriteString(kDefaults, "DefProfSys", DefProfSys);
    ini.WriteString(kDefaults, "DefInnerProfColor", DefInnerProfColor);
    ini.WriteString(kDefaults, "DefOuterProfColor", DefOuterProfColor);
    ini.WriteString(kDefaults, "DefFurnSys", DefFurnSys);
    ini.WriteString(kDefaults, "DefFurnColor", DefFurnColor);
    ini.WriteString(kDefaults, "DefHandle", DefHandle);
    ini.WriteInteger(kDefaults, "DefMaterial", DefMaterial);
    ini.WriteInteger(kDefaults, "DefFalzType", DefFalzType);
    ini.WriteInteger(kDefaults, "DefStulpFalzType", DefStulpFalzType);
    ini.WriteInteger(kDefaults, "DefFlugelType", DefFlugelType);
    ini.WriteInteger(kDefaults, "DefDornType", DefDornType);
    ini.WriteFloat(kDefaults, "DefProfWidth", DefProfWidth);
    ini.WriteFloat(kDefaults, "DefProfThickness", DefProfThickness);
    ini.WriteInteger("Money", "CurCurrency", CurCurrency);
    ini.WriteFloat(kTax, "NDSTax", NDSTax);
    for (const auto& key : kFirmKeys) ini.WriteString(kFirm, key.name, this->*key.field);
    ini.WriteString(kFtp, "ftpHost", ftpHost);
    ini.WriteInteger(kFtp, "ftpPort", ftpPort);
    ini.WriteString(kFtp, "ftpUserName", EncodeHexText(ftpUserName));
    ini.WriteString(kFtp, "ftpPassword", EncodeHexText(ftpPassword));
    ini.WriteString(kFtp, "ftpDir", ftpDir);
    ini.WriteBool(kFtp, "ftpUpload", ftpUpload);
}

void TdvkSetup::LoadRegistry() {
    WaitCursor wait(prompt_);
    try {
        // Creating the key first lets a fresh key store work; readInt then keeps each field's
        // current value for any missing name.
        keys_.CreateKey(kProgramKey);
        auto readInt = [&](const char* name, int32_t& value) {
            if (keys_.ValueExists(kProgramKey, name)) value = keys_.ReadInt(kProgramKey, name);
        };
        auto readByte = [&](const char* name, uint8_t& value) {
            int32_t v = value;
            readInt(name, v);
            // Only the low byte is kept: a stored 300 becomes 44.
            value = static_cast<uint8_t>(v);
        };
        auto readBool = [&](const char* name, bool& value) {
            int32_t v = value ? 1 : 0;
            readInt(name, v);
            // Any non-zero value reads as true.
            value = v != 0;
        };
        readByte("TechnologMainWinState", TechnologMainWinState);
        readByte("TechnologOrderWinState", TechnologOrderWinState);
        readByte("TechnologDesignWinState", TechnologDesignWinState);
        readInt("TechnologDesignFormW", TechnologDesignFormW);
        readInt("TechnologDesignFormH", TechnologDesignFormH);
        readBool("AlertIfNotFull", AlertIfNotFull);
        readBool("AutoReg", AutoReg);
        readBool("AutoOpenReg", AutoOpenReg);
        readBool("MoveToRecycled", MoveToRecycled);
        readBool("AutoLoadCurrency", AutoLoadCurrency);
    } catch (const std::exception& e) {
        // Fields read before the failure keep their new values; the rest keep the old ones.
        prompt_.ShowError(std::string("Ошибка чтения из системного реестра!\r\n(") + e.what() +
                          ")");
    }
}

void TdvkSetup::SaveRegistry() const {
    WaitCursor wait(prompt_);
    try {
        const auto key = kProgramKey;
        keys_.WriteInt(key, "TechnologMainWinState", TechnologMainWinState);
        keys_.WriteInt(key, "TechnologOrderWinState", TechnologOrderWinState);
        keys_.WriteInt(key, "TechnologDesignWinState", TechnologDesignWinState);
        keys_.WriteInt(key, "TechnologDesignFormW", TechnologDesignFormW);
        keys_.WriteInt(key, "TechnologDesignFormH", TechnologDesignFormH);
        // Bools are written as 1 or 0, which readBool reads back unchanged.
        keys_.WriteInt(key, "AlertIfNotFull", AlertIfNotFull ? 1 : 0);
        keys_.WriteInt(key, "AutoReg", AutoReg ? 1 : 0);
        keys_.WriteInt(key, "AutoOpenReg", AutoOpenReg ? 1 : 0);
        keys_.WriteInt(key, "MoveToRecycled", MoveToRecycled ? 1 : 0);
        keys_.WriteInt(key, "AutoLoadCurrency", AutoLoadCurrency ? 1 : 0);
    } catch (const std::exception& e) {
        prompt_.ShowError(std::string("Ошибка записи в системный реестр!\r\n(") + e.what() + ")");
    }
}

bool FirmRequiredFilled(const TdvkSetup& setup) {
    // Name, first phone and e-mail must all be non-empty; the other firm fields are optional.
    return !setup.Name.empty() && !setup.Phone1.empty() && !setup.EMail.empty();
}

std::string TdvkSetup::PhoneLine() const {
    // Only the zip code, the three phones and the fax are copied, so ReportFirmData::PhoneLine
    // formats the line from those fields alone.
    ReportFirmData firm;
    firm.ZipCode = ZipCode;
    firm.Phone1 = Phone1;
    firm.Phone2 = Phone2;
    firm.Phone3 = Phone3;
    firm.Fax = Fax;
    return firm.PhoneLine();
}

}  // namespace dvk
