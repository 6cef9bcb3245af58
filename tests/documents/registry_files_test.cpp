// Files around the registry: the unique-name move into the recycle bin or the archive, and
// the last-number file Dorvani.lon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "documents/last_number.h"
#include "documents/registry_move.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

// Worked: "12.3.dfo370" loses its extension, its inner dot becomes "_" and ".dfo" is appended;
// brackets and punctuation each become "_", while Cyrillic, "№", "-" and spaces stay.
TEST(MovedOrderFileName, ReplacesEveryUnsafeCharacterAndTheDots) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/o/12.3.dfo370", "12_3.dfo"},
        {"/o/A-1.dfo", "A-1.dfo"},
        {"/o/a(b)[c]{d}!,;'`%.dfo370", "a_b__c__d_______.dfo"},
        {"/o/Заказ №5.dfo370", "Заказ №5.dfo"},
        {"/o/noext", "noext.dfo"},
    };
    for (const auto& c : cases) EXPECT_EQ(MovedOrderFileName(c.file), c.name) << c.file;
}

TEST(MoveToFolder, CreatesTheFolderAndNeverReplacesAFile) {
    test::TempFolder root;
    // The bin sits two levels deep and does not exist yet, so MoveToFolder must create both
    // levels.
    const fs::path bin = root.Path() / "deep" / "Recycled";
    std::vector<fs::path> moved;
    // The same name moved three times: the first keeps the plain name, and later ones get ~1 and
    // ~2 before the extension.
    for (int i = 0; i < 3; ++i) {
        const fs::path file = root.Path() / "12.3.dfo370";
        std::ofstream(file) << "order " << i;
        moved.push_back(MoveToFolder(file, bin.string()));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(moved[0], bin / "12_3.dfo");
    EXPECT_EQ(moved[1], bin / "12_3~1.dfo");
    EXPECT_EQ(moved[2], bin / "12_3~2.dfo");
    // Each moved file keeps its own contents, so no move overwrote another.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadWholeFile(moved[i]), "order " + std::to_string(i));

    // No folder set: the file stays.
    const fs::path file = root.Path() / "stay.dfo370";
    std::ofstream(file) << "x";
    EXPECT_EQ(MoveToFolder(file, ""), file);
    EXPECT_TRUE(fs::exists(file));
}

TEST(MoveToFolder, FailureNamesTheCodeAndBothPathsAndKeepsTheFile) {
    test::TempFolder root;
    const fs::path file = root.Path() / "a.dfo370";
    std::ofstream(file) << "x";
    // A plain file where the target folder should be makes the move fail.
    std::ofstream(root.Path() / "plain") << "a file where a folder should be";
    const fs::path target = root.Path() / "plain" / "a.dfo";
    try {
        MoveToFolder(file, (root.Path() / "plain").string());
        FAIL() << "moved into a file";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Ошибка 20 переноса файла\r\n" + file.string() + "\r\nв " +
                                             target.string() + "!");
    }
    // After the failed move the source is still in place.
    EXPECT_TRUE(fs::exists(file));
}

// Record layout: one length byte, then up to 30 cp1251 bytes, zero-padded to 31 bytes in all.
TEST(LastNumber, WritesThirtyOneBytesAndReadsThemBack) {
    test::TempFolder dir;
    EXPECT_EQ(ReadLastNumber(dir.Str()), "???");
    const struct {
        std::string number;
        std::string read;
    } cases[] = {
        {"З-17/б", "З-17/б"},
        {std::string(30, '7') + "12345", std::string(30, '7')},
        {"", ""},
    };
    for (const auto& c : cases) {
        WriteLastNumber(dir.Str(), c.number);
        const std::string bytes = ReadWholeFile(dir.Path() / "Dorvani.lon");
        ASSERT_EQ(bytes.size(), 31u);
        const std::string cp = ToCp1251(c.read);
        // The length byte counts cp1251 bytes, so each Cyrillic letter counts as one.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), cp.size());
        EXPECT_EQ(bytes.substr(1, cp.size()), cp);
        EXPECT_EQ(bytes.substr(1 + cp.size()), std::string(30 - cp.size(), '\0'));
        EXPECT_EQ(ReadLastNumber(dir.Str()), c.read);
    }
    // A number without a cp1251 form, or a folder that is not there: nothing is written.
    WriteLastNumber(dir.Str(), "A-1");
    WriteLastNumber(dir.Str(), "\xF0\x9F\x98\x80");
    WriteLastNumber((dir.Path() / "none").string(), "B-2");
    // The last good write survives the rejected ones that follow it.
    EXPECT_EQ(ReadLastNumber(dir.Str()), "A-1");
    EXPECT_EQ(ReadLastNumber((dir.Path() / "none").string()), "???");
}

TEST(LastNumber, ALengthBeyondTheRecordReadsWhatIsThere) {
    test::TempFolder dir;
    std::ofstream(dir.Path() / "Dorvani.lon", std::ios::binary) << std::string(
        "\x50"
        "AB",
        3);
    // The length byte claims more than the two bytes present; the read returns those two rather
    // than failing.
    EXPECT_EQ(ReadLastNumber(dir.Str()), "AB");
}

}  // namespace
}  // namespace dvk
