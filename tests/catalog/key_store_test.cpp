/*
 * Checks a KeyStore that keeps registry-style keys and named values in one text file under a root
 * folder. Values of three kinds (text, integer, binary) are written through one object and read
 * back through a second one. The tests cover names matched regardless of case, missing values read
 * as defaults, kind mismatches raising Error, and listing and deleting keys and values. They also
 * cover parsing a file written by hand and leaving a damaged file untouched. Each test gets its
 * own TempFolder, so no file is shared between tests.
 */
#include "catalog/config/key_store.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/file_io.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

// Root key for every test; deeper keys are built by appending backslash-separated names to it.
constexpr const char* kKey = "\\SoftWare\\Kelmor\\Dorvani\\Diduvuvud380";

TEST(KeyStore, ValuesRoundTripThroughTheFile) {
    test::TempFolder root;
    KeyStore writer(root.Path());
    // Quotes, a backslash, CR LF and Cyrillic all have to survive the file format unchanged.
    writer.WriteString(kKey, "Text", "Путь \"C:\\Дорвани\"\r\nвторая строка");
    writer.WriteInt(kKey, "Negative", -5);
    // The length 3 is given explicitly because the leading zero byte would otherwise end the
    // literal as an empty string.
    writer.WriteBinary(kKey, "Blob", std::string("\x00\xff\x2a", 3));
    writer.WriteString(std::string(kKey) + "\\DBConfig\\KVR\\Main", "DVKCatalogDir", "/srv/cat");

    KeyStore reader(root.Path());  // a second object sees the file, not a cache
    // Key path and value name here differ in letter case from the write (Text/text, NEGATIVE,
    // dbconfig/MAIN), and the lookups still match.
    EXPECT_EQ(reader.ReadString(kKey, "text"), "Путь \"C:\\Дорвани\"\r\nвторая строка");
    EXPECT_EQ(reader.ReadInt(kKey, "NEGATIVE"), -5);
    EXPECT_EQ(reader.ReadBinary(kKey, "Blob"), std::string("\x00\xff\x2a", 3));
    EXPECT_EQ(reader.ReadString(std::string(kKey) + "\\dbconfig\\kvr\\MAIN", "DVKCatalogDir"),
              "/srv/cat");
    // The store file sits at root/dorvani/registry.ini.
    EXPECT_EQ(root.Path() / "dorvani" / "registry.ini", reader.File());
}

TEST(KeyStore, MissingValuesReadEmptyAndWrongKindsRaise) {
    test::TempFolder root;
    KeyStore keys(root.Path());
    // In an empty store a missing key or value is not an error: text reads as "" and an integer as
    // 0.
    EXPECT_FALSE(keys.KeyExists(kKey));
    EXPECT_EQ(keys.ReadString(kKey, "Nothing"), "");
    EXPECT_EQ(keys.ReadInt(kKey, "Nothing"), 0);
    keys.WriteInt(kKey, "Number", 7);
    // A value stored as an integer cannot be read as text or binary.
    EXPECT_THROW(keys.ReadString(kKey, "Number"), Error);
    EXPECT_THROW(keys.ReadBinary(kKey, "Number"), Error);
    keys.WriteString(kKey, "Number", "seven");  // a write replaces the kind as well
    EXPECT_EQ(keys.ReadString(kKey, "Number"), "seven");
}

TEST(KeyStore, KeysAndSubkeys) {
    test::TempFolder root;
    KeyStore keys(root.Path());
    const std::string config = std::string(kKey) + "\\DBConfig\\KVR";
    keys.CreateKey(config + "\\beta");
    keys.WriteString(config + "\\Альфа", "DVKServerName", "/srv");
    keys.WriteString(config + "\\Gamma\\Deeper", "x", "y");
    keys.WriteString(config, "DefaultConfig", "beta");

    EXPECT_TRUE(keys.KeyExists(std::string(kKey) + "\\DBConfig"));  // parent of a written key
    // Gamma is listed although only Gamma\Deeper was written, but Deeper is not, since only direct
    // children count. beta, made by CreateKey with no values, appears too. The expected order puts
    // beta before Gamma, so letter case does not drive it.
    EXPECT_EQ(keys.SubKeys(config), (std::vector<std::string>{"beta", "Gamma", "Альфа"}));
    // Values of subkeys are not included, only those stored directly on config.
    EXPECT_EQ(keys.ValueNames(config), std::vector<std::string>{"DefaultConfig"});

    // GAMMA and defaultconfig match the stored names regardless of case.
    keys.DeleteKey(config + "\\GAMMA");
    keys.DeleteValue(config, "defaultconfig");
    EXPECT_EQ(keys.SubKeys(config), (std::vector<std::string>{"beta", "Альфа"}));
    EXPECT_FALSE(keys.ValueExists(config, "DefaultConfig"));
}

TEST(KeyStore, ReadsAHandWrittenFileAndRefusesToOverwriteADamagedOne) {
    test::TempFolder root;
    KeyStore keys(root.Path());
    // The store's folder must exist before the file is written directly.
    std::filesystem::create_directories(keys.File().parent_path());
    // The hand-written text uses CR LF line endings and a ; comment line. It has a bracketed key
    // header, a dword in hex, @ for the unnamed value, and hex: with no bytes for an empty binary.
    WriteFileAtomically(keys.File(),
                        "; written by hand\r\n"
                        "[\\SoftWare\\Kelmor\\Dorvani\\Diduvuvud380]\r\n"
                        "\"AutoReg\"=dword:00000001\r\n"
                        "@=\"default\"\r\n"
                        "\"Empty\"=hex:\r\n");
    EXPECT_EQ(keys.ReadInt(kKey, "AutoReg"), 1);
    // The empty value name reads the @ entry.
    EXPECT_EQ(keys.ReadString(kKey, ""), "default");
    EXPECT_EQ(keys.ReadBinary(kKey, "Empty"), "");

    const std::string damaged = "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:zz\n";
    WriteFileAtomically(keys.File(), damaged);
    try {
        keys.ReadInt("A", "x");
        FAIL() << "a damaged line must raise";
    } catch (const Error& e) {
        // The message names the failing line (2) and the full file path.
        EXPECT_EQ(std::string(e.what()), "Ошибка в строке 2 файла [" + keys.File().string() + "]");
    }
    // The write also fails on the parse, and the next check shows the file is still byte-for-byte
    // the damaged text.
    EXPECT_THROW(keys.WriteInt("A", "y", 1), Error);
    EXPECT_EQ(ReadWholeFile(keys.File()), damaged);
}

}  // namespace
}  // namespace dvk
