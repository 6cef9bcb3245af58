/*
 * Checks IniFile. Parse keeps the file's bytes, reads find sections and keys in any letter case,
 * and writes change only the lines they touch or append new keys and sections. Serialize gives
 * back everything else unchanged. Values are stored in cp1251, so text without a cp1251 form is
 * refused, and a new file uses CRLF. ParseIniFloat, FormatIniFloat and ReadInteger are pinned down
 * by cases.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// A settings file as another program left it: comments, an unknown section, a key in another
// letter case, LF line breaks, a cp1251 value and no final line break.
const std::string kFile = ToCp1251(
    "; настройки\n"
    "[Firm]\n"
    "Name = ООО \"Окна\"\n"
    "phone1=222-33-44\n"
    "\n"
    "[Unknown]\n"
    "Keep=this\n"
    "[Tax]\n"
    "NDSTax=18\n"
    "Quoted='  x  '\n"
    "Bad=12a");

TEST(IniFileTest, ReadsWithTheUsualRules) {
    const IniFile ini = IniFile::Parse(kFile);
    // Section and key names match in any letter case, and spaces around = are trimmed while the
    // value's inner quotes stay.
    EXPECT_EQ(ini.ReadString("FIRM", "name", "-"), "ООО \"Окна\"");
    EXPECT_EQ(ini.ReadString("Firm", "Phone1", "-"), "222-33-44");
    EXPECT_EQ(ini.ReadString("Firm", "Missing", "def"), "def");
    // The surrounding single quotes are removed, so the spaces inside them survive.
    EXPECT_EQ(ini.ReadString("Tax", "Quoted", ""), "  x  ");
    EXPECT_EQ(ini.ReadInteger("Tax", "NDSTax", 0), 18);
    // A value that is not wholly a number yields the default.
    EXPECT_EQ(ini.ReadInteger("Tax", "Bad", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Tax", "NDSTax", false));
    // Keep lives in Unknown, so a key is looked up only inside the named section.
    EXPECT_FALSE(ini.ValueExists("Tax", "Keep"));
}

TEST(IniFileTest, RoundTripKeepsEveryByteItDidNotWrite) {
    IniFile ini = IniFile::Parse(kFile);
    // With nothing written, Serialize gives back the parsed bytes, including the missing final
    // line break.
    EXPECT_EQ(ini.Serialize(), kFile);

    // The line keeps its own key spelling, phone1; only the value changes.
    ini.WriteString("firm", "PHONE1", "555-66-77");
    ini.WriteString("Firm", "Fax", "Факс");
    ini.WriteInteger("Money", "CurCurrency", 2);
    // Fax joins the end of Firm ahead of the blank line, and Money goes after the last section.
    // New lines use the file's LF, and Bad=12a gains a line break only because a line now follows
    // it.
    const std::string expected = ToCp1251(
        "; настройки\n"
        "[Firm]\n"
        "Name = ООО \"Окна\"\n"
        "phone1=555-66-77\n"
        "Fax=Факс\n"
        "\n"
        "[Unknown]\n"
        "Keep=this\n"
        "[Tax]\n"
        "NDSTax=18\n"
        "Quoted='  x  '\n"
        "Bad=12a\n"
        "[Money]\n"
        "CurCurrency=2");
    EXPECT_EQ(ini.Serialize(), expected);
    // The value stored in cp1251 reads back as the same text.
    EXPECT_EQ(IniFile::Parse(ini.Serialize()).ReadString("Firm", "Fax", ""), "Факс");
}

TEST(IniFileTest, NewFileUsesCrLf) {
    IniFile ini;
    ini.WriteBool("FTP", "ftpUpload", true);
    ini.WriteFloat("Defaults", "DefProfWidth", 0.5f);
    // An empty file has no line breaks to copy, so CRLF is used. true is written as 1 and the
    // float with a decimal comma.
    EXPECT_EQ(ini.Serialize(), "[FTP]\r\nftpUpload=1\r\n[Defaults]\r\nDefProfWidth=0,5\r\n");
}

TEST(IniFileTest, TextWithoutCp1251FormIsRefusedAndChangesNothing) {
    IniFile ini = IniFile::Parse(kFile);
    // Both the value here and the section name below carry a character with no cp1251 form.
    EXPECT_THROW(ini.WriteString("Firm", "Name", "окна \xF0\x9F\x98\x80"), Error);
    EXPECT_THROW(ini.WriteString("Новая \xF0\x9F\x98\x80", "Key", "x"), Error);
    EXPECT_EQ(ini.Serialize(), kFile);
}

TEST(IniFileTest, FloatsWriteShortestAndReadEitherSeparator) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"18", 18.0f},      {"0,1", 0.1f},         {"0.1", 0.1f},         {" -2,5 ", -2.5f},
        {"", std::nullopt}, {"1 8", std::nullopt}, {"inf", std::nullopt}, {"1,2,3", std::nullopt},
    };
    // Either separator and surrounding spaces are accepted. An inner space, a second separator,
    // inf or empty text gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(ParseIniFloat(c.text), c.value) << c.text;
    // The shortest text must still read back as exactly the same float.
    for (float f : {0.1f, 18.0f, 1e20f, 123.456f, -0.0001f})
        EXPECT_EQ(ParseIniFloat(FormatIniFloat(f)), f) << FormatIniFloat(f);
    EXPECT_EQ(FormatIniFloat(0.1f), "0,1");
}

TEST(IniFileTest, IntegersAcceptHexAndRefuseOverflow) {
    // 0x and $ both mark hex. 4294967296 is 2³² and does not fit, and a doubled sign is no number,
    // so both of those give the default.
    const IniFile ini = IniFile::Parse("[S]\na=0x1F\nb=$10\nc=-5\nd=4294967296\ne=--1\n");
    EXPECT_EQ(ini.ReadInteger("S", "a", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "b", 0), 16);
    EXPECT_EQ(ini.ReadInteger("S", "c", 0), -5);
    EXPECT_EQ(ini.ReadInteger("S", "d", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "e", 9), 9);
}

}  // namespace
}  // namespace dvk
