/*
 * Tests the token helpers on delimited text. TokenCount and GetToken split on any character of the
 * delimiter set, and GetToken numbers its tokens from 1. HasToken and AppendToken test and extend
 * such lists. ReplaceText substitutes with optional case folding, and PadLeftTo/PadRightTo pad or
 * cut a text to a width in characters.
 */
#include "common/tokens.h"

#include <gtest/gtest.h>

namespace dvk {
namespace {

TEST(Tokens, CountsAndGetsTokens) {
    // GetToken counts from 1, so "26.12.2019" with n 3 gives "2019". An n of 0 or beyond the count
    // gives an empty string.
    struct Case {
        const char* text;
        const char* delimiters;
        int n;
        bool trim;
        int count;
        const char* token;
    } cases[] = {
        {"26.12.2019", ".", 3, true, 3, "2019"},
        {"a,b", ",", 3, false, 2, ""},  // beyond the last token
        {"a,b", ",", 0, false, 2, ""},
        {"", ",", 1, false, 0, ""},
        {"a;; b ;c", ";", 3, true, 4, "b"},
        {"a;; b ;c", ";", 3, false, 4, " b "},
        {"a;; b ;c", ";", 2, true, 4, ""},
        {"x1,y2;z3", ",;", 3, false, 3, "z3"},      // any character of the set delimits
        {"окно—дверь", "—", 2, false, 2, "дверь"},  // a multi-byte delimiter
        {" \tA1\r\n;B", ";", 1, true, 2, "A1"},     // trim removes control characters too
    };
    // Empty tokens count: "a;; b ;c" has 4 tokens, the second of them empty. An empty text has 0
    // tokens.
    for (const auto& c : cases) {
        EXPECT_EQ(TokenCount(c.text, c.delimiters), c.count) << c.text;
        EXPECT_EQ(GetToken(c.text, c.n, c.delimiters, c.trim), c.token) << c.text << " #" << c.n;
    }
}

TEST(Tokens, HasAndAppendToken) {
    EXPECT_TRUE(HasToken("A1;B2;C3", "B2", ";"));
    EXPECT_FALSE(HasToken("A1;B2;C3", "b2", ";"));  // case-sensitive
    EXPECT_FALSE(HasToken("A1;B2;C3", "B", ";"));
    // An empty token is not found even in an empty list.
    EXPECT_FALSE(HasToken("", "", ";"));

    std::string list;
    // The first token goes into the empty list without a leading delimiter.
    AppendToken(list, "A1", ";", true);
    EXPECT_EQ(list, "A1");
    AppendToken(list, "B2", ";", true);
    // With the last argument true, a token already present is not appended again. With false, as
    // below, a duplicate is appended.
    AppendToken(list, "A1", ";", true);
    EXPECT_EQ(list, "A1;B2");
    AppendToken(list, "A1", ";", false);
    EXPECT_EQ(list, "A1;B2;A1");
}

TEST(Tokens, ReplaceText) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        bool ignoreCase, firstOnly;
        const char* expected;
    } cases[] = {
        {"a\r\nb\r\nc", "\r\n", ";", false, false, "a;b;c"},
        {"aaa", "a", "aa", false, false, "aaaaaa"},  // a replacement is not searched again
        {"abab", "ab", "x", false, true, "xab"},
        {"Окно ОКНО окно", "окно", "дверь", true, false, "дверь дверь дверь"},
        {"Окно ОКНО окно", "окно", "дверь", false, false, "Окно ОКНО дверь"},
        {"Ёлка и ёлка", "ЁЛКА", "ель", true, true, "ель и ёлка"},
        // The parts not replaced keep their case.
        {"Рама: СТУЛЬП", "стульп", "Стульп", true, false, "Рама: Стульп"},
        {"abc", "", "x", false, false, "abc"},
        {"abc", "abc", "abc", false, false, "abc"},
        {"abc", "abc", "", false, false, ""},
        {"abc", "d", "x", false, false, "abc"},
    };
    // The text and the search string are streamed to identify a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.from, c.to, c.ignoreCase, c.firstOnly), c.expected)
            << c.text << " / " << c.from;
}

// Width counts characters. A text that is too long is cut: PadLeftTo keeps the rightmost
// characters and PadRightTo keeps the leftmost. With trim set, the text is trimmed before padding,
// so " 7 " becomes "007".
TEST(Tokens, PadsToAWidthInCharacters) {
    struct Case {
        const char* text;
        int width;
        bool trim;
        char fill;
        const char* left;
        const char* right;
    } cases[] = {
        {"12", 5, false, '0', "00012", "12000"},
        {"Окно", 6, false, ' ', "  Окно", "Окно  "},    // characters, not bytes
        {"Подоконник", 4, false, ' ', "нник", "Подо"},  // too long: cut to the width
        {" 7 ", 3, true, '0', "007", "700"},
        {" 7 ", 3, false, '0', " 7 ", " 7 "},
        {"abc", 0, false, ' ', "", ""},
    };
    for (const auto& c : cases) {
        // Separate copies are made because both functions change their argument as well as
        // returning it.
        std::string left = c.text, right = c.text;
        EXPECT_EQ(PadLeftTo(left, c.width, c.trim, c.fill), c.left) << c.text;
        EXPECT_EQ(PadRightTo(right, c.width, c.trim, c.fill), c.right) << c.text;
        // This confirms that PadLeftTo wrote its result back into its argument.
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace
}  // namespace dvk
