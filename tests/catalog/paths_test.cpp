/*
 * Tests how order file paths are stored and found again. ToStoredPath writes a file below the base
 * folder as "%" plus its relative path, and any other path in full; both come out upper-cased with
 * backslashes. FromStoredPath turns a stored path back into a path on disk, matching names by
 * case. FindPathIgnoringCase picks between names that differ only in case. RemoveDirectoryTree
 * deletes a tree and reports failures through the prompt.
 */
#include "catalog/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {
namespace fs = std::filesystem;

TEST(StoredPath, FilesBelowTheBaseAreRecordedRelativeToIt) {
    struct Case {
        const char* base;
        const char* path;
        const char* stored;
    };
    // The base is matched without regard to case, so a path under a lowercase "orders" still
    // counts as below "/home/u/Orders". An already stored "%" path is only upper-cased, and a
    // drive path is matched the same way.
    const Case cases[] = {
        {"/home/u/Orders", "/home/u/orders/2024/a.dfo370", "%2024\\A.DFO370"},
        {"/home/u/Orders", "/home/u/Orders/заказ.dfo370", "%ЗАКАЗ.DFO370"},
        {"/home/u/Orders", "/home/u/other/b.dfo370", "\\HOME\\U\\OTHER\\B.DFO370"},
        // Only whole folder names count: Orders2 is not below Orders.
        {"/home/u/Orders", "/home/u/Orders2/c.dfo370", "\\HOME\\U\\ORDERS2\\C.DFO370"},
        {"/home/u/Orders", "%2024\\a.dfo370", "%2024\\A.DFO370"},
        {"C:\\D\\Orders", "c:\\d\\orders\\2024\\a.dfo370", "%2024\\A.DFO370"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToStoredPath(c.base, c.path), c.stored) << c.path;
}

TEST(StoredPath, ResolvingFindsTheFileWhateverTheCaseOnDisk) {
    test::TempFolder root;
    const std::string orders = root.Str() + "/Orders";
    fs::create_directories(orders + "/2024");
    fs::create_directories(orders + "/Архив");
    std::ofstream(orders + "/2024/a.dfo370") << "x";
    std::ofstream(orders + "/Архив/Заказ.dfo370") << "x";

    // Written on Windows, resolved here.
    EXPECT_EQ(FromStoredPath(orders, "%2024\\A.DFO370"), orders + "/2024/a.dfo370");
    // Each folder and file name is matched to the disk entry ignoring case, Cyrillic letters
    // included, and the result carries the names as they are on disk.
    EXPECT_EQ(FromStoredPath(orders, "%архив\\заказ.DFO370"), orders + "/Архив/Заказ.dfo370");
    // A full path of this system, stored in upper case.
    const std::string full = ToStoredPath("/nowhere", orders + "/2024/a.dfo370");
    EXPECT_EQ(FromStoredPath("/nowhere", full), orders + "/2024/a.dfo370");
    // Missing files keep the names asked for; a Windows path stays as stored and names nothing.
    EXPECT_EQ(FromStoredPath(orders, "%2024\\B.DFO370"), orders + "/2024/B.DFO370");
    // A drive path is no path of this system, so it comes back as stored, upper-cased.
    EXPECT_EQ(FromStoredPath(orders, "c:\\d\\a.dfo370"), "C:\\D\\A.DFO370");
    EXPECT_FALSE(fs::exists(FromStoredPath(orders, "C:\\D\\A.DFO370")));
}

TEST(StoredPath, TheExactNameWinsOverOthersThatDifferOnlyInCase) {
    test::TempFolder root;
    for (const char* name : {"ORDER.DFO370", "Order.dfo370", "order.dfo370"})
        std::ofstream(root.Str() + "/" + name) << name;
    EXPECT_EQ(FindPathIgnoringCase(root.Path() / "order.dfo370"), root.Path() / "order.dfo370");
    // With no exact match, the test expects ORDER.DFO370 out of the two names that differ only in
    // case.
    EXPECT_EQ(FindPathIgnoringCase(root.Path() / "oRDER.dfo370"), root.Path() / "ORDER.DFO370");
}

TEST(RemoveDirectoryTree, RemovesEverythingAndReportsFailures) {
    test::TempFolder root;
    RecordingPrompt prompt;
    const std::string dir = root.Str() + "/123456";
    fs::create_directories(dir + "/a/b");
    std::ofstream(dir + "/a/b/file") << "x";
    EXPECT_TRUE(RemoveDirectoryTree(dir, prompt));
    EXPECT_FALSE(fs::exists(dir));
    // A folder that is already gone, or an empty path, counts as success and raises no prompt.
    EXPECT_TRUE(RemoveDirectoryTree(dir, prompt));  // already gone
    EXPECT_TRUE(RemoveDirectoryTree("", prompt));
    EXPECT_TRUE(prompt.Silent());

    // Root ignores directory permissions, so the failing removal cannot be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::create_directories(dir + "/locked/inner");
    // Without write permission on locked, its entry inner cannot be removed, so the whole removal
    // fails.
    fs::permissions(dir + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(RemoveDirectoryTree(dir, prompt));
    // Restoring the permissions lets the temporary folder remove itself afterwards.
    fs::permissions(dir + "/locked", fs::perms::owner_all);
    ASSERT_EQ(prompt.events.size(), 1u);
    // The failure raises a single message, and that message ends with a CRLF and the folder that
    // was asked for.
    EXPECT_TRUE(prompt.events[0].text.ends_with("\r\n" + dir)) << prompt.events[0].text;
}

}  // namespace
}  // namespace dvk
