// The answer reader on the cases the server's answers have shown: letter case, the literal
// new-message test, nested blocks, escapes, missing and malformed values.
#include "news/news_answer.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace dvk {
namespace {

// Expected fields of ReadAnswer for one answer text; the personal title is not checked, and empty
// strings and 0 stand for keys that are absent or unreadable.
struct Case {
    const char* name;
    const char* answer;  // UTF-8 here, sent in cp1251
    std::string hardNews;
    int timer;
    bool generalNew;
    int generalId;
    std::string generalTitle;
    bool personalNew;
    int personalId;
};

// Rows follow the field order of Case. Several rows pin what the reader does not accept. A blank
// before the colon hides a key, and a blank after it hides the true literal. Block names must
// match in letter case, while value keys need not. A brace inside a quoted text still closes a
// block, so a}b is cut to a} and the last_id after it is lost. Unquoted numbers outside 32-bit
// range or with extra characters read as 0.
const Case kCases[] = {
    {"a full answer",
     R"({"user_data":{"hardNews":"Отключение","timerInterval":60},
         "general_info":{"new_message":true,"last_id":41,"last_title":"Новая система"},
         "personal_info":{"new_message":false,"last_id":7,"last_title":"Счёт"}})",
     "Отключение", 60, true, 41, "Новая система", false, 7},
    {"new_message in other letter case, TRUE right after the colon",
     R"({"general_info":{"New_Message":TRUE,"last_id":3}})", "", 0, true, 3, "", false, 0},
    {"a blank between the colon and true is not the literal",
     R"({"general_info":{"new_message": true,"last_id":3}})", "", 0, false, 3, "", false, 0},
    {"no timerInterval reads as 0", R"({"hardNews":""})", "", 0, false, 0, "", false, 0},
    {"value keys ignore letter case, block keys do not",
     R"({"HARDNEWS":"x","TimerInterval":"25","General_Info":{"last_id":5}})", "x", 25, false, 0, "",
     false, 0},
    {"a blank before the colon hides the key", R"({"hardNews" :"x","timerInterval":12})", "", 12,
     false, 0, "", false, 0},
    {"unquoted values end at a blank, comma or brace",
     "{\"timerInterval\":\r\n\t 30 ,\"personal_info\":{\"last_id\":-1}}", "", 30, false, 0, "",
     false, -1},
    {"numbers that are not 32-bit integers read as 0",
     R"({"timerInterval":12.5,"general_info":{"last_id":99999999999},"personal_info":{"last_id":"7a"}})",
     "", 0, false, 0, "", false, 0},
    {"escapes: quote, then slash, then backslash pairs",
     R"({"general_info":{"last_title":"Окна \"Север\" 1\/2 C:\\dir","last_id":1}})", "", 0, false,
     1, R"(Окна "Север" 1/2 C:\dir)", false, 0},
    {"a block spans nested braces",
     R"({"general_info":{"inner":{"a":1},"last_id":5},"personal_info":{"last_id":9}})", "", 0,
     false, 5, "", false, 9},
    {"a brace inside a text still counts", R"({"general_info":{"last_title":"a}b","last_id":3}})",
     "", 0, false, 0, "a}", false, 0},
    {"the first occurrence of a key wins, even inside a block",
     R"({"general_info":{"hardNews":"inner"},"hardNews":"outer"})", "inner", 0, false, 0, "", false,
     0},
};

// Each text is converted to cp1251 first, as the server sends it. Every row must still give an
// answer object, even when none of its keys is found.
TEST(NewsAnswer, ReadsTheCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto answer = ReadAnswer(ToCp1251(c.answer));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->user_data.hardNews, c.hardNews);
        EXPECT_EQ(answer->user_data.timerInterval, c.timer);
        EXPECT_EQ(answer->general_info.new_message, c.generalNew);
        EXPECT_EQ(answer->general_info.last_id, c.generalId);
        EXPECT_EQ(answer->general_info.last_title, c.generalTitle);
        EXPECT_EQ(answer->personal_info.new_message, c.personalNew);
        EXPECT_EQ(answer->personal_info.last_id, c.personalId);
    }
}

// Only a text that opens with a brace and is closed, apart from surrounding blanks, counts as an
// object. An empty text, an HTML error page, or an unclosed or unopened brace gives no answer. An
// empty object gives an answer with every field at its default.
TEST(NewsAnswer, IsNoAnswerWhenNotAnObject) {
    for (const char* text : {"", "   \r\n", "<html>Bad Gateway</html>", "{\"hardNews\":\"x\"",
                             "\"hardNews\":\"x\"}", "{"})
        EXPECT_FALSE(ReadAnswer(text)) << text;
    EXPECT_TRUE(ReadAnswer(" {} \n"));
}

// The lower-level readers accept cut-off input: a value or a block without its end runs to the end
// of the text. A key whose value is not a brace gives an empty block.
TEST(NewsAnswer, AQuotedValueWithoutItsEndRunsToTheEnd) {
    EXPECT_EQ(AnswerValue(R"({"hardNews":"cut off)", "hardNews"), "cut off");
    // The outer brace is never closed, so the block runs to the end of the text. The blank after
    // the colon does not hide a block key.
    EXPECT_EQ(AnswerBlock(R"(x "general_info": {"a":{"b":1})", "general_info"), R"({"a":{"b":1})");
    EXPECT_EQ(AnswerBlock(R"({"general_info":1})", "general_info"), "");
}

}  // namespace
}  // namespace dvk
