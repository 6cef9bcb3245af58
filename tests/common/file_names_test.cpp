/*
 * Checks FileNameParts, which returns the chosen pieces of a name for both backslash and slash
 * names: the folder with its trailing separator, the base name, and the extension with its dot.
 * Also checks SanitizeFileName, which replaces each unsafe character in place and returns the
 * result.
 */
#include "common/file_names.h"

#include <gtest/gtest.h>

namespace dvk {
namespace {

TEST(FileNames, PartsOfAFileName) {
    const char* stored = "%ORDERS\\2024\\Заказ 12.dfo370";
    const char* local = "/home/u/Orders/Заказ 12.dfo370";
    // The flags pick folder, base and extension. Folder plus extension without the base yields an
    // empty string, and x.tar.gz splits only at its last dot.
    struct Case {
        const char* name;
        bool path, base, ext;
        const char* expected;
    } cases[] = {
        {stored, true, true, true, stored},
        {stored, true, false, false, "%ORDERS\\2024\\"},
        {stored, true, false, true, ""},
        {stored, false, true, true, "Заказ 12.dfo370"},
        {stored, false, false, true, ".dfo370"},
        {stored, false, false, false, ""},
        {stored, true, true, false, "%ORDERS\\2024\\Заказ 12"},
        {stored, false, true, false, "Заказ 12"},
        {local, true, false, false, "/home/u/Orders/"},
        {local, false, true, false, "Заказ 12"},
        {"a.b/c", false, false, true, ""},  // a dot in a folder is no extension
        {"a.b/c", false, true, false, "c"},
        {"x.tar.gz", false, true, false, "x.tar"},
        {"README", true, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameParts(c.name, c.path, c.base, c.ext), c.expected)
            << c.name << " " << c.path << c.base << c.ext;
}

TEST(FileNames, SanitizeReplacesTheUnsafeCharacters) {
    std::string text = "12/3:A";
    // The argument itself is changed, as the next check shows.
    EXPECT_EQ(SanitizeFileName(text, '_'), "12_3_A");
    EXPECT_EQ(text, "12_3_A");

    std::string all = "\\/:*?,;\"`!(){}[]<>|%'";
    // Guards the count, so that the expected string below has one replacement per character.
    EXPECT_EQ(all.size(), 21u);
    EXPECT_EQ(SanitizeFileName(all, '_'), std::string(21, '_'));

    std::string kept = "Заказ №5 - окно.v2 &+=#@~";
    // Cyrillic, the numero sign, spaces, dots and &+=#@~ all pass unchanged.
    EXPECT_EQ(SanitizeFileName(kept, '_'), "Заказ №5 - окно.v2 &+=#@~");
}

}  // namespace
}  // namespace dvk
