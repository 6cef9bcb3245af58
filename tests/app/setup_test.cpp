/*
 * Tests how TdvkSetup reads its settings from the CP1251 INI file and the key store, and how it
 * writes them back. The fixture places the catalog and data folders inside a temporary root and
 * derives the working paths from them. Each test writes the settings through CP1251, builds a
 * TdvkSetup, loads it, sometimes changes it and saves, then reads the results back. Other tests
 * cover the defaults, parsing of the NDS rate, reporting of an unreadable key store, the joined
 * phone line and the hex text helpers.
 */
#include "app/setup.h"

#include <gtest/gtest.h>

#include "catalog/config/configuration.h"
#include "catalog/config/key_store.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;
using Kind = RecordingPrompt::Kind;

class SetupTest : public ::testing::Test {
protected:
    // DeriveWorkingPaths must run after CatalogDir and ServerDir are set, because SettingsFile,
    // OrdersDir, RecycledDir and RegistryDir are built from them. Only the catalog folder is
    // created, so the settings file starts out missing.
    SetupTest() {
        paths.CatalogDir = root.Str() + "/catalog";
        paths.ServerDir = root.Str() + "/data";
        DeriveWorkingPaths(paths);
        fs::create_directories(paths.CatalogDir);
    }
    // Converts the UTF-8 test text to CP1251 so the file holds the bytes the loader decodes.
    void WriteSettings(const std::string& utf8) {
        WriteFileAtomically(paths.SettingsFile, ToCp1251(utf8));
    }
    std::string Settings() const { return FromCp1251(ReadWholeFile(paths.SettingsFile)); }

    test::TempFolder root;
    PathSet paths;
    KeyStore keys{root.Path() / "config"};
    RecordingPrompt prompt;
};

// Without a settings file, Load returns false and Save then writes nothing: no settings file, no
// working folders and no key store file.
TEST_F(SetupTest, MissingSettingsFileReadsAndWritesNothing) {
    TdvkSetup setup(paths, keys, prompt);
    EXPECT_FALSE(setup.Load());
    EXPECT_FALSE(setup.IniLoaded);
    setup.Save();
    EXPECT_FALSE(fs::exists(paths.SettingsFile));
    EXPECT_FALSE(fs::exists(paths.OrdersDir));
    EXPECT_FALSE(fs::exists(keys.File()));
}

// An empty file counts as loaded. Every value takes its default, and loading creates the working
// folders without showing any prompt.
TEST_F(SetupTest, EmptyFileAndEmptyStoreGiveTheDefaults) {
    WriteSettings("");
    TdvkSetup setup(paths, keys, prompt);
    ASSERT_TRUE(setup.Load());
    EXPECT_EQ(setup.NDSTax, 18.0f);
    EXPECT_TRUE(setup.TotalNDS && setup.ShowIncludingNDS && setup.UserDefineHeight);
    EXPECT_EQ(setup.DefMaterial, 1);
    EXPECT_EQ(setup.ftpPort, 21);
    ASSERT_EQ(setup.PriceGroupNames.size(), 10u);
    // Each default price group name ends with its 1-based number, from #1 to #10.
    EXPECT_EQ(setup.PriceGroupNames.front(), "?????? #1");
    EXPECT_EQ(setup.PriceGroupNames.back(), "?????? #10");
    EXPECT_TRUE(setup.AlertIfNotFull && setup.AutoReg && setup.AutoOpenReg &&
                setup.MoveToRecycled && setup.AutoLoadCurrency);
    EXPECT_EQ(setup.TechnologDesignFormW, 640);
    EXPECT_EQ(setup.TechnologDesignFormH, 480);
    EXPECT_EQ(setup.TechnologMainWinState, 0);
    // The working folders come with the settings; the registry folder never does.
    EXPECT_TRUE(fs::is_directory(paths.OrdersDir));
    EXPECT_TRUE(fs::is_directory(paths.RecycledDir));
    EXPECT_FALSE(fs::exists(paths.RegistryDir));
    EXPECT_TRUE(prompt.Silent());
}

// Inner blanks are dropped ("1 8" gives 18), empty or blank text gives 0, a comma decimal is
// accepted, and non-numeric text makes Load throw Error.
TEST_F(SetupTest, NdsTaxIgnoresBlanksAndRefusesText) {
    struct Case {
        const char* text;
        float value;  // < 0: refused
    } cases[] = {{"1 8", 18}, {"", 0}, {"  ", 0}, {"18,5", 18.5f}, {"10.5", 10.5f}, {"abc", -1}};
    for (const auto& c : cases) {
        WriteSettings(std::string("[Tax]\r\nNDSTax=") + c.text + "\r\n");
        TdvkSetup setup(paths, keys, prompt);
        if (c.value < 0) {
            EXPECT_THROW(setup.Load(), Error) << c.text;
        } else {
            ASSERT_TRUE(setup.Load());
            EXPECT_EQ(setup.NDSTax, c.value) << c.text;
        }
    }
}

// Save rewrites only the keys it owns and leaves the rest of the file alone. The comment line and
// the unknown [Other] section survive. PriceGrpNo, TotalNDS and ServiceList keep their file values
// although they were changed in memory. Some values go to the key store rather than the INI file.
TEST_F(SetupTest, SaveWritesOnlySavedKeysAndKeepsTheRest) {
    WriteSettings(
        "; комментарий\r\n[Tax]\r\nNDSTax=20\r\nPriceGrpNo=3\r\nTotalNDS=0\r\n"
        "[PriceGroupNames]\r\n1=Опт\r\n[Other]\r\nKeep=да\r\n"
        "[News]\r\nServiceList=https://news.example.ru/hosts.json\r\n"
        "[FTP]\r\nftpUserName=616263\r\nftpPassword=zz\r\n");
    TdvkSetup setup(paths, keys, prompt);
    ASSERT_TRUE(setup.Load());
    // ftpUserName is stored as hex and decoded on load. The password "zz" is not valid hex, so it
    // falls back to the default.
    EXPECT_EQ(setup.ftpUserName, "abc");
    EXPECT_EQ(setup.ftpPassword, "");  // not hex: the default
    EXPECT_EQ(setup.PriceGroupNames[0], "Опт");
    EXPECT_EQ(setup.PriceGroupNames[1], "?????? #2");
    EXPECT_FALSE(setup.TotalNDS);
    EXPECT_EQ(setup.NewsServiceList, "https://news.example.ru/hosts.json");

    setup.NewsServiceList.clear();  // the address is the installer's, never the program's
    setup.PriceGrpNo = 7;           // changed by an order dialog, but never saved
    setup.TotalNDS = true;
    setup.Name = "ООО «Окна»";
    setup.ftpPassword = "Пароль1";
    setup.DefProfWidth = 70.5f;
    setup.AutoReg = false;
    setup.TechnologMainWinState = 2;
    setup.Save();

    const IniFile ini = IniFile::Load(paths.SettingsFile);
    EXPECT_EQ(ini.ReadString("Tax", "PriceGrpNo", ""), "3");
    EXPECT_EQ(ini.ReadString("Tax", "TotalNDS", ""), "0");
    EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "да");
    EXPECT_EQ(ini.ReadString("Tax", "NDSTax", ""), "20");
    // Floats are written with a comma decimal separator: 70.5 becomes "70,5".
    EXPECT_EQ(ini.ReadString("Defaults", "DefProfWidth", ""), "70,5");
    // The password is saved as lower-case hex of its CP1251 bytes, as EncodeHexText produces it.
    EXPECT_EQ(ini.ReadString("FTP", "ftpPassword", ""), "cfe0f0eeebfc31");
    // Keys that were absent from the file are not added by Save.
    EXPECT_FALSE(ini.ValueExists("Defaults", "UserDefineHeight"));
    EXPECT_FALSE(ini.ValueExists("Report", "Logo"));
    EXPECT_EQ(ini.ReadString("News", "ServiceList", ""), "https://news.example.ru/hosts.json");
    EXPECT_TRUE(Settings().starts_with("; комментарий\r\n[Tax]\r\n"));
    // AutoReg and the window values live under kProgramKey. TechnologDesignFormW is written there
    // with its default 640 even though it was never changed.
    EXPECT_EQ(keys.ReadInt(kProgramKey, "AutoReg"), 0);
    EXPECT_EQ(keys.ReadInt(kProgramKey, "TechnologMainWinState"), 2);
    EXPECT_EQ(keys.ReadInt(kProgramKey, "TechnologDesignFormW"), 640);

    TdvkSetup again(paths, keys, prompt);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Name, "ООО «Окна»");
    EXPECT_EQ(again.ftpPassword, "Пароль1");
    EXPECT_EQ(again.DefProfWidth, 70.5f);
    EXPECT_FALSE(again.AutoReg);
    EXPECT_EQ(again.TechnologMainWinState, 2);
    // PriceGrpNo comes back as 3 from the file, not the unsaved in-memory 7.
    EXPECT_EQ(again.PriceGrpNo, 3);
}

// A corrupt key store file gives exactly one error whose text starts with the registry-read
// message. Loading still succeeds with defaults, and waitDepth returns to 0, so the wait indicator
// is balanced.
TEST_F(SetupTest, UnreadableKeyStoreIsShownAndKeepsTheDefaults) {
    WriteSettings("[Firm]\r\nName=x\r\n");
    fs::create_directories(keys.File().parent_path());
    WriteFileAtomically(keys.File(), "not a registry file\n");
    TdvkSetup setup(paths, keys, prompt);
    ASSERT_TRUE(setup.Load());
    ASSERT_EQ(prompt.Texts(Kind::Error).size(), 1u);
    EXPECT_TRUE(
        prompt.Texts(Kind::Error)[0].starts_with("Ошибка чтения из системного реестра!\r\n("));
    EXPECT_TRUE(setup.AutoLoadCurrency);
    EXPECT_EQ(prompt.waitDepth, 0);
}

// PhoneLine is the zip code, a space, then the non-empty phones and the fax joined by commas. When
// all of them are empty the result is "" and has no code.
TEST(SetupPhoneLineTest, JoinsThePhonesAfterTheCode) {
    struct Case {
        const char *p1, *p2, *p3, *fax, *expected;
    } cases[] = {
        {"222-33-44", "555-66-77", "", "888-99-00", "017 222-33-44,555-66-77,888-99-00"},
        {"", "", "", "888-99-00", "017 888-99-00"},
        {"", "", "", "", ""},
        {"", "", "1", "", "017 1"},
    };
    PathSet paths;
    // The key store path is never read here, since PhoneLine uses only fields set in memory.
    KeyStore keys{"/nonexistent"};
    RecordingPrompt prompt;
    for (const auto& c : cases) {
        TdvkSetup setup(paths, keys, prompt);
        setup.ZipCode = "017";
        setup.Phone1 = c.p1, setup.Phone2 = c.p2, setup.Phone3 = c.p3, setup.Fax = c.fax;
        EXPECT_EQ(setup.PhoneLine(), c.expected);
    }
}

// Encoding gives lower-case hex of CP1251 bytes, and decoding accepts either case. A lone trailing
// digit decodes as one byte of its own ("a" becomes newline). A non-hex digit gives nullopt, and
// text with no CP1251 form throws Error.
TEST(SetupHexTest, EncodesCp1251BytesAsLowerCaseHex) {
    EXPECT_EQ(EncodeHexText("abc"), "616263");
    EXPECT_EQ(EncodeHexText("Яя"), "dfff");
    EXPECT_EQ(DecodeHexText("DFff"), "Яя");
    EXPECT_EQ(DecodeHexText("6162a"), "ab\n");  // a single trailing digit is a byte of its own
    EXPECT_EQ(DecodeHexText(""), "");
    EXPECT_EQ(DecodeHexText("6g"), std::nullopt);
    EXPECT_THROW(EncodeHexText("\xF0\x9F\x98\x80"), Error);
}

}  // namespace
}  // namespace dvk
