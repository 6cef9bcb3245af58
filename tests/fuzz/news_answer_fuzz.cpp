// Fuzz target for the news server's answer reader (how to run: order_reader_fuzz.cpp, with
// news_answer_fuzz in place of order_reader_fuzz). The answer comes from the network, so any
// bytes at all may arrive; up to the library's size cap they must read without a fault.
//
// What must hold: reading never fails or crashes; a block is empty or a piece of the text
// that begins with "{"; reading the same bytes twice gives the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "news/news_answer.h"

namespace {

void CheckBlock(std::string_view text, std::string_view key) {
    const std::string_view block = dvk::AnswerBlock(text, key);
    if (block.empty()) return;
    if (block.front() != '{' || block.data() < text.data() ||
        block.data() + block.size() > text.data() + text.size())
        std::abort();
}

bool Same(const dvk::TGeneralInfoDTO& a, const dvk::TGeneralInfoDTO& b) {
    return a.new_message == b.new_message && a.last_id == b.last_id && a.last_title == b.last_title;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckBlock(text, "general_info");
    CheckBlock(text, "personal_info");
    const auto first = dvk::ReadAnswer(text);
    const auto second = dvk::ReadAnswer(text);
    if (first.has_value() != second.has_value()) std::abort();
    if (first && (first->user_data.hardNews != second->user_data.hardNews ||
                  first->user_data.timerInterval != second->user_data.timerInterval ||
                  !Same(first->general_info, second->general_info) ||
                  !Same(first->personal_info, second->personal_info)))
        std::abort();
    return 0;
}
