/*
 * Reads the news service's answer with plain text searches rather than a JSON parser. AnswerValue
 * finds a key and returns its quoted or bare value, and AnswerBlock cuts out the braced block that
 * follows a key. ReadAnswer combines the two to fill TResponseAPP_DTO from the top level and from
 * the general_info and personal_info blocks. AnswerValue matches keys ignoring ASCII case, while
 * AnswerBlock matches them exactly. Text values are converted from cp1251 after they are
 * extracted.
 */
#include "news/news_answer.h"

#include <charconv>

#include "common/text.h"

namespace dvk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool SameAsciiCI(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

size_t FindCI(std::string_view text, std::string_view pattern) {
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if (SameAsciiCI(text.substr(at, pattern.size()), pattern)) return at;
    return std::string_view::npos;
}

// Offset just past the first "key": in text, or npos.
size_t AfterKey(std::string_view text, std::string_view key, bool ignoreCase) {
    // The pattern has no blank between the quote and the colon, so a key written as "key" : is not
    // found.
    const std::string pattern = "\"" + std::string(key) + "\":";
    const size_t at = ignoreCase ? FindCI(text, pattern) : text.find(pattern);
    return at == std::string_view::npos ? at : at + pattern.size();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never matched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string QuotedValue(std::string_view text, size_t open) {
    size_t close = open + 1;
    while (close < text.size() && !(text[close] == '"' && text[close - 1] != '\\')) ++close;
    std::string value(text.substr(open + 1, close - open - 1));
    // The common escapes are undone; e.g. the raw text a\/b becomes a/b.
    ReplaceAll(value, "\\\"", "\"");
    ReplaceAll(value, "\\/", "/");
    ReplaceAll(value, "\\\\", "\\");
    return value;
}

TGeneralInfoDTO ReadBlock(std::string_view text, std::string_view key) {
    const std::string_view block = AnswerBlock(text, key);
    TGeneralInfoDTO info;
    // new_message counts as true only when written without blanks around the colon, in any letter
    // case. A missing block gives false, an id of 0 and an empty title.
    info.new_message = FindCI(block, "\"new_message\":true") != std::string_view::npos;
    info.last_id = AnswerInteger(AnswerValue(block, "last_id"));
    info.last_title = FromCp1251(AnswerValue(block, "last_title"));
    return info;
}

}  // namespace

std::string AnswerValue(std::string_view text, std::string_view key) {
    size_t at = AfterKey(text, key, true);
    if (at == std::string_view::npos) return {};
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '"') return QuotedValue(text, at);
    const size_t end = text.find_first_of(" ,}", at);
    return Trim(text.substr(at, end == std::string_view::npos ? end : end - at));
}

std::string_view AnswerBlock(std::string_view text, std::string_view key) {
    const size_t after = AfterKey(text, key, false);
    if (after == std::string_view::npos) return {};
    // The block starts at the first brace after the key, wherever it lies.
    const size_t open = text.find('{', after);
    if (open == std::string_view::npos) return {};
    int depth = 0;
    // Braces are counted wherever they appear, even inside strings; an unclosed block runs to the
    // end of the text.
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open, i - open + 1);
    }
    return text.substr(open);
}

int AnswerInteger(std::string_view value) {
    // from_chars does not accept a leading plus, so it is dropped first. Empty text, trailing
    // characters or overflow give 0; e.g. "+7" gives 7 and "7x" gives 0.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    int result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    return error == std::errc() && end == value.data() + value.size() && !value.empty() ? result
                                                                                        : 0;
}

std::optional<TResponseAPP_DTO> ReadAnswer(std::string_view cp1251) {
    const std::string_view body = [&] {
        std::string_view t = cp1251;
        while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
        while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
        return t;
    }();
    // Surrounding blanks are ignored, but what remains must start with { and end with }, or the
    // answer is nullopt.
    if (body.size() < 2 || body.front() != '{' || body.back() != '}') return std::nullopt;
    TResponseAPP_DTO answer;
    // Absent keys leave hardNews empty and timerInterval at 0.
    answer.user_data.hardNews = FromCp1251(AnswerValue(body, "hardNews"));
    answer.user_data.timerInterval = AnswerInteger(AnswerValue(body, "timerInterval"));
    answer.general_info = ReadBlock(body, "general_info");
    answer.personal_info = ReadBlock(body, "personal_info");
    return answer;
}

}  // namespace dvk
