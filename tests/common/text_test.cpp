/*
 * Tests the text helpers: conversion between UTF-8 and cp1251, case-insensitive comparison and
 * case change that cover Cyrillic, and length, slicing and trimming counted in characters rather
 * than bytes.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace dvk {
namespace {

TEST(Text, EveryCp1251ByteSurvivesARoundTrip) {
    std::string all;
    // All 256 byte values go into one string, so that every cp1251 byte has to survive FromCp1251
    // followed by ToCp1251.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ToCp1251(FromCp1251(all)), all);
}

TEST(Text, ConvertsRussianBothWays) {
    struct Case {
        std::string utf8, cp1251;
    } cases[] = {
        {"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"Ёё№", "\xA8\xB8\xB9"},
        {"€ «»", "\x88\x20\xAB\xBB"},
        {"abc 123", "abc 123"},
    };
    // Each case is checked in both directions, so the two converters must be exact inverses on
    // these texts.
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(FromCp1251(c.cp1251), c.utf8);
    }
}

// A text with no cp1251 form is refused in three ways: HasCp1251Form returns false, TryToCp1251
// returns nullopt, and ToCp1251 throws an Error whose message contains the offending characters.
TEST(Text, RefusesATextWithoutCp1251Form) {
    const std::string withEmoji = "Заказ \xF0\x9F\x98\x80";
    EXPECT_FALSE(HasCp1251Form(withEmoji));
    EXPECT_EQ(TryToCp1251(withEmoji), std::nullopt);
    try {
        ToCp1251(withEmoji);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\xF0\x9F\x98\x80"), std::string::npos);
    }
    EXPECT_FALSE(HasCp1251Form("漢字"));
}

TEST(Text, ComparesWithoutRegardToCaseInCyrillicToo) {
    struct Case {
        std::string a, b;
        int expected;
    } cases[] = {
        {"заказ 12а", "ЗАКАЗ 12А", 0},
        {"ёлка", "ЁЛКА", 0},
        {"Abc", "aBC", 0},
        {"яблоко", "Банан", 1},  // cp1251 order of the upper-case forms: Я after Б
        {"а", "б", -1},
        {"ab", "abc", -1},
    };
    // SameTextCI is expected to agree with CompareTextCI returning 0 for every pair.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareTextCI(c.a, c.b), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(SameTextCI(c.a, c.b), c.expected == 0);
    }
    EXPECT_EQ(UpperCase("ёжик ґ z"), "ЁЖИК Ґ Z");
    EXPECT_EQ(LowerCase("ЁЖИК Ґ Z"), "ёжик ґ z");
}

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Length("Окно1"), 5u);
    EXPECT_EQ(Utf8Left("Окно1", 2), "Ок");
    EXPECT_EQ(Utf8Right("Окно1", 2), "о1");
    // Asking for more characters than the text holds returns the whole text.
    EXPECT_EQ(Utf8Right("Ок", 5), "Ок");
    // Trim removes tabs, CR and LF as well as spaces.
    EXPECT_EQ(Trim(" \t Окно\r\n"), "Окно");
}

}  // namespace
}  // namespace dvk
