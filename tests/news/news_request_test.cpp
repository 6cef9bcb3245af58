// The request as the server receives it: every byte, for the firm data that need escaping or
// cp1251, and the session id's form.
#include "news/news_request.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Firm data chosen to need escaping: a quoted name, a CR LF pair in the contact, and Cyrillic text
// that must become cp1251.
TRequestDTO SampleRequest() {
    TRequestDTO r;
    r.current_event = TEventType::teOpenSession;
    r.reg_data.sessionid = "20261213193005042007";
    r.reg_data.currentversion = "3.81";
    r.reg_data.versiondate = "2026-12-01";
    r.reg_data.customer = "DVK: Окна \"Север\"";
    r.reg_data.contact = "Тверь\r\nул. Ленина, 1";
    r.reg_data.email = "okna@example.ru";
    r.reg_data.phone = "017 222-33-44,555-66-77";
    return r;
}

// The expected text passes through the same ToCp1251, so the bytes are compared in cp1251. It pins
// the field order, the fixed product, the zero numeric fields and the blank the server gets after
// the email and phone commas.
TEST(NewsRequest, WritesTheObjectByteForByte) {
    const std::string expected = ToCp1251(
        "{\"current_event\":\"teOpenSession\",\"reg_data\":{\"sessionid\":\"20261213193005042007\","
        "\"groupid\":0,\"product\":\"DVK-KVR\",\"currentversion\":\"3.81\","
        "\"versiondate\":\"2026-12-01\",\"employeeid\":0,\"customer\":\"DVK: Окна \\\"Север\\\"\","
        "\"contact\":\"Тверь\\r\\nул. Ленина, 1\",\"email\":\"okna@example.ru\", "
        "\"phone\":\"017 222-33-44,555-66-77\", \"ip\":\"\",\"dorvaniversions\":\"\","
        "\"vpnguid\":\"\",\"vpnmode\":0},\"feedback\":{\"TypeFeedback\":\"tfNone\",\"Email\":\"\","
        "\"Customer\":\"\",\"Name\":\"\",\"Phone\":\"\",\"News\":\"\",\"Question\":\"\"}}");
    const std::string json = RequestJson(SampleRequest());
    EXPECT_EQ(json, expected);
    // The Cyrillic letters travel as single cp1251 bytes, never as \u escapes.
    EXPECT_NE(json.find("\xCE\xEA\xED\xE0"), std::string::npos);  // "Окна"
    EXPECT_EQ(json.find("\\u"), std::string::npos);
}

// Each text goes into Question, the last field, so its escaped form must sit right before the two
// closing braces.
TEST(NewsRequest, EscapesOnlyTheFourCharacters) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"quote", "a\"b", "a\\\"b"},
        {"backslash", "C:\\dir", "C:\\\\dir"},
        {"line feed and return", "a\nb\rc", "a\\nb\\rc"},
        {"tab and slash kept", "a\tb/c", "a\tb/c"},
    };
    for (const Case& c : cases) {
        TRequestDTO r;
        r.feedback.Question = c.in;
        const std::string json = RequestJson(r);
        EXPECT_NE(json.find(std::string("\"Question\":\"") + c.out + "\"}}"), std::string::npos)
            << c.name << ": " << json;
    }
}

TEST(NewsRequest, NamesEventsAndFeedbackTypes) {
    EXPECT_STREQ(EventName(TEventType::teCloseSession), "teCloseSession");
    // Values outside the enums fall back to the None names instead of failing.
    EXPECT_STREQ(EventName(static_cast<TEventType>(9)), "teNone");
    EXPECT_STREQ(FeedbackName(TFeedbackType::tfQuestion), "tfQuestion");
    EXPECT_STREQ(FeedbackName(static_cast<TFeedbackType>(-1)), "tfNone");
}

// A character with no cp1251 form makes RequestJson throw Error instead of producing a request.
TEST(NewsRequest, RefusesATextWithoutACp1251Form) {
    TRequestDTO r;
    r.reg_data.customer = "DVK: \xF0\x9F\x8F\xA0";  // an emoji
    EXPECT_THROW(RequestJson(r), Error);
}

// The time is written as YYYYMMDDhhmmss, then each number padded to three digits. So 4 and 7 give
// 004007. Likewise 999 and 9998 give 9999998, which makes the id 21 digits long.
TEST(NewsSessionId, IsTheLocalTimeAndARandomNumberOfAtLeastThreeDigits) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(MakeSessionId(t, 4, 7), "20260105070809004007");
    EXPECT_EQ(MakeSessionId(t, 999, 9998), "202601050708099999998");
    const std::string fresh = NewSessionId();
    // NewSessionId depends on the current time, so only its length and its digits can be checked.
    EXPECT_TRUE(fresh.size() == 20 || fresh.size() == 21) << fresh;
    EXPECT_EQ(fresh.find_first_not_of("0123456789"), std::string::npos) << fresh;
}

}  // namespace
}  // namespace dvk
