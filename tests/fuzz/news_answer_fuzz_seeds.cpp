// The seeds of news_answer_fuzz: a full answer, the shapes the reader treats specially
// (letter case, blanks, escapes, nested and unbalanced braces) and a cut-off answer.
#include "fuzz/fuzz_seeds.h"

namespace dvk::test {

std::vector<FuzzSeed> FuzzSeeds() {
    return NumberedSeeds(
        "answer",
        {R"({"user_data":{"hardNews":"Title","timerInterval":60},"general_info":{"new_message":true,"last_id":41,"last_title":"News"},"personal_info":{"new_message":false,"last_id":7,"last_title":"Bill"}})",
         R"({"general_info":{"New_Message":TRUE,"last_id": 3 ,"inner":{"a":{}}}})",
         R"({"hardNews":"a\"b\/c\\d","timerInterval":"12"})",
         R"({"general_info":{"last_title":"a}b"},"personal_info":{{{)",
         R"({"user_data":{"hardNews":"cut off)", "{}", ""});
}

}  // namespace dvk::test
