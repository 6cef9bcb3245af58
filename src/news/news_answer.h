#pragma once
// The news server's answer and its reader. The reader is deliberately not a JSON parser: it
// finds keys by text the way the server's other clients always have, so answers that a strict
// parser would refuse (and some it would take) read the same here as there.
//
//   value of a key: the first "key": anywhere (letter case ignored), blanks skipped; a quoted
//     text up to the next quote not preceded by a backslash, with \" \/ \\ undone in that
//     order; else the text up to the next blank, comma or "}", trimmed; "" when missing.
//   block of a key: the first "key": (letter case kept), from the next "{" to its matching
//     "}" (every brace counts, also inside texts); the rest of the text when unmatched.
//   integers: the value when it is a whole decimal number in 32 bits, else 0.
//   new_message: whether the block holds the exact characters "new_message":true, letter
//     case ignored (a blank after the colon makes it false).
//
// The answer arrives in cp1251; the records hold UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

struct TUserDataDTO {
    std::string hardNews;   // title of an important message; shown when not empty
    int timerInterval = 0;  // seconds until the next poll
};

struct TGeneralInfoDTO {
    bool new_message = false;
    int last_id = 0;
    std::string last_title;
};
using TPersonalInfoDTO = TGeneralInfoDTO;

struct TResponseAPP_DTO {
    TUserDataDTO user_data;
    TGeneralInfoDTO general_info;
    TPersonalInfoDTO personal_info;
};

// nullopt when the text is not an object at all (after blanks it does not begin with "{" and
// end with "}"): empty, cut off, or some other page the server's address gave.
[[nodiscard]] std::optional<TResponseAPP_DTO> ReadAnswer(std::string_view cp1251);

// The reader's steps, in cp1251 bytes.
std::string AnswerValue(std::string_view text, std::string_view key);
std::string_view AnswerBlock(std::string_view text, std::string_view key);
int AnswerInteger(std::string_view value);

}  // namespace dvk
