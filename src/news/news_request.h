#pragma once
// The request the program sends to the news server: who is asking (the firm, the program and
// its version, the session) and which event happened. Texts are UTF-8 here; RequestJson writes
// the one-line JSON the server expects, byte for byte, in cp1251.
#include <cstdint>
#include <ctime>
#include <string>

namespace dvk {

enum class TEventType {
    teNone,
    teUpdateInfoView,
    teGeneralInfoView,
    tePersonalInfoView,
    teOpenSession,
    teCloseSession
};
enum class TFeedbackType { tfNone, tfUpdate, tfQuestion };

struct TRegDataDTO {
    std::string sessionid;
    int32_t groupid = 0;
    std::string product = "DVK-KVR";
    std::string currentversion;
    std::string versiondate;  // "yyyy-mm-dd"
    int32_t employeeid = 0;
    std::string customer, contact, email, phone, ip, dorvaniversions, vpnguid;
    int32_t vpnmode = 0;
};

struct TFeedBackDTO {
    TFeedbackType TypeFeedback = TFeedbackType::tfNone;
    std::string Email, Customer, Name, Phone, News, Question;
};

struct TRequestDTO {
    TEventType current_event = TEventType::teNone;
    TRegDataDTO reg_data;
    TFeedBackDTO feedback;
};

// "teOpenSession", "tfQuestion", ...; a value outside the enumeration gives the "None" name.
const char* EventName(TEventType event);
const char* FeedbackName(TFeedbackType type);

// The request as one JSON object without line breaks, in cp1251. Raises dvk::Error for a text
// that has no cp1251 form.
std::string RequestJson(const TRequestDTO& request);

// "yyyymmddhhnnsszzz" of the local time followed by random (0..9998) with at least three
// digits: 17 digits and then 3 or 4.
std::string MakeSessionId(const std::tm& local, int milliseconds, int random);
// The same for the present moment and a fresh random number.
std::string NewSessionId();

}  // namespace dvk
