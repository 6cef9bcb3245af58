/*
 * Builds the one-line cp1251 JSON request the news server reads, and the session identifiers sent
 * in it. RequestJson puts the outer object together by string concatenation from Member pieces:
 * the event name, then RegDataJson and FeedbackJson as nested objects. Each text goes through
 * Quoted, which converts it to cp1251 and escapes it. Key order, key case and blanks are fixed in
 * the code, so equal inputs always give the same bytes. MakeSessionId turns a local time,
 * milliseconds and a random number into digits, and NewSessionId supplies them for the present
 * moment.
 */
#include "news/news_request.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "common/text.h"

namespace dvk {
namespace {

// Only the four characters the server's reader unescapes are escaped; every other byte, the
// cp1251 letters included, goes as it is (the server does not decode \u).
std::string Quoted(const std::string& utf8) {
    std::string out = "\"";
    // Conversion comes before escaping, so the switch sees cp1251 bytes. Whatever ToCp1251 raises
    // passes up through RequestJson unchanged.
    for (char c : ToCp1251(utf8)) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// There is no blank after the colon, and the key is written without escaping, so a key must hold
// no quote. Member("email", "a\"b") gives "email":"a\"b".
std::string Member(const char* key, const std::string& text) {
    return std::string("\"") + key + "\":" + Quoted(text);
}

// Numbers are written unquoted in decimal, with a minus sign when negative. groupid 0 gives
// "groupid":0.
std::string Member(const char* key, int32_t value) {
    return std::string("\"") + key + "\":" + std::to_string(value);
}

std::string RegDataJson(const TRegDataDTO& r) {
    // The blanks before "phone" and "ip" are part of what the server has always received.
    return "{" + Member("sessionid", r.sessionid) + "," + Member("groupid", r.groupid) + "," +
           Member("product", r.product) + "," + Member("currentversion", r.currentversion) + "," +
           Member("versiondate", r.versiondate) + "," + Member("employeeid", r.employeeid) + "," +
           Member("customer", r.customer) + "," + Member("contact", r.contact) + "," +
           Member("email", r.email) + ", " + Member("phone", r.phone) + ", " + Member("ip", r.ip) +
           "," + Member("dorvaniversions", r.dorvaniversions) + "," + Member("vpnguid", r.vpnguid) +
           "," + Member("vpnmode", r.vpnmode) + "}";
}

std::string FeedbackJson(const TFeedBackDTO& f) {
    // The feedback type goes as the quoted name from FeedbackName, not as the enumeration's
    // number.
    return "{" + Member("TypeFeedback", FeedbackName(f.TypeFeedback)) + "," +
           Member("Email", f.Email) + "," + Member("Customer", f.Customer) + "," +
           Member("Name", f.Name) + "," + Member("Phone", f.Phone) + "," + Member("News", f.News) +
           "," + Member("Question", f.Question) + "}";
}

}  // namespace

const char* EventName(TEventType event) {
    switch (event) {
        case TEventType::teUpdateInfoView:
            return "teUpdateInfoView";
        case TEventType::teGeneralInfoView:
            return "teGeneralInfoView";
        case TEventType::tePersonalInfoView:
            return "tePersonalInfoView";
        case TEventType::teOpenSession:
            return "teOpenSession";
        case TEventType::teCloseSession:
            return "teCloseSession";
        default:
            return "teNone";
    }
}

const char* FeedbackName(TFeedbackType type) {
    switch (type) {
        case TFeedbackType::tfUpdate:
            return "tfUpdate";
        case TFeedbackType::tfQuestion:
            return "tfQuestion";
        default:
            return "tfNone";
    }
}

std::string RequestJson(const TRequestDTO& request) {
    // The event is a quoted name, while reg_data and feedback are nested objects written with no
    // blank around their colons.
    return "{" + Member("current_event", EventName(request.current_event)) +
           ",\"reg_data\":" + RegDataJson(request.reg_data) +
           ",\"feedback\":" + FeedbackJson(request.feedback) + "}";
}

std::string MakeSessionId(const std::tm& local, int milliseconds, int random) {
    // In normal ranges the result is 20 or 21 digits. snprintf cuts anything longer to fit the
    // buffer instead of writing past it.
    char text[48];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. With milliseconds 45 and
    // random 7 the text ends in 045007; with random 1234 it ends in 0451234.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  milliseconds, random);
    return text;
}

std::string NewSessionId() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The epoch count modulo 1000 gives the milliseconds within the current second, 0..999, which
    // fills %03d exactly.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    // localtime_r writes into local rather than into a shared static buffer.
    localtime_r(&seconds, &local);
    std::random_device device;
    // A fresh random_device draws each number. The range 0..9998 keeps the random part at 3 or 4
    // digits.
    std::uniform_int_distribution<int> draw(0, 9998);
    return MakeSessionId(local, static_cast<int>(millis), draw(device));
}

}  // namespace dvk
