/*
 * Splits UTF-8 text into tokens at any character of a delimiter set, and builds small edits on
 * that: counting, picking, finding and appending tokens, case-insensitive replacement, and padding
 * to a width in characters. SplitTokens returns views into the caller's text, so the public
 * functions copy a token before returning it. Delimiters are matched as whole UTF-8 characters, so
 * a multibyte delimiter never matches inside another character.
 */
#include "common/tokens.h"

#include <algorithm>
#include <vector>

#include "common/text.h"

namespace dvk {
namespace {

// Byte length of the UTF-8 character that starts with lead (1 for a stray byte).
size_t CharLength(unsigned char lead) {
    // A lead byte of 0xD0 gives 2. Continuation bytes 0x80..0xBF and bytes 0xF8 upward count as
    // one byte each.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsDelimiter(std::string_view ch, std::string_view delimiters) {
    for (size_t i = 0; i < delimiters.size();) {
        const size_t n = CharLength(static_cast<unsigned char>(delimiters[i]));
        // The candidate character is compared byte for byte with each whole character of the set,
        // so the set ";," tests both characters.
        if (delimiters.substr(i, n) == ch) return true;
        i += n;
    }
    return false;
}

std::vector<std::string_view> SplitTokens(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> tokens;
    // An empty text has no tokens. Otherwise there is one token more than delimiters: "A1;;B2"
    // gives "A1", "" and "B2", and a trailing delimiter adds an empty last token.
    if (text.empty()) return tokens;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        // Clipped so that a character cut off by the end of the text does not run past it.
        const size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (IsDelimiter(text.substr(i, n), delimiters)) {
            tokens.push_back(text.substr(start, i - start));
            start = i + n;
        }
        i += n;
    }
    tokens.push_back(text.substr(start));
    return tokens;
}

}  // namespace

int TokenCount(std::string_view text, std::string_view delimiters) {
    return static_cast<int>(SplitTokens(text, delimiters).size());
}

std::string GetToken(std::string_view text, int n, std::string_view delimiters, bool trim) {
    const auto tokens = SplitTokens(text, delimiters);
    // n counts from 1, so tokens[n - 1] is the n-th token.
    if (n <= 0 || static_cast<size_t>(n) > tokens.size()) return {};
    const std::string_view token = tokens[static_cast<size_t>(n) - 1];
    return trim ? Trim(token) : std::string(token);
}

bool HasToken(std::string_view text, std::string_view token, std::string_view delimiters) {
    for (std::string_view t : SplitTokens(text, delimiters))
        if (t == token) return true;
    return false;
}

void AppendToken(std::string& list, std::string_view token, std::string_view delimiter,
                 bool unique) {
    if (list.empty()) {
        // An empty list takes the token with no delimiter, even with unique.
        list = token;
        return;
    }
    // delimiter also serves as the delimiter set for this check, so each of its characters splits
    // the list.
    if (unique && HasToken(list, token, delimiter)) return;
    list.append(delimiter).append(token);
}

std::string ReplaceText(std::string_view text, std::string_view from, std::string_view to,
                        bool ignoreCase, bool firstOnly) {
    if (from.empty() || from == to) return std::string(text);
    // Upper-casing keeps every character's byte length, so offsets found in the upper-cased
    // text are offsets in the original; a malformed text is matched exactly instead.
    std::string haystack(text), needle(from);
    if (ignoreCase) {
        std::string upperText = UpperCase(text), upperFrom = UpperCase(from);
        // Upper-casing malformed bytes turns each into the three-byte U+FFFD. A size change means
        // offsets would no longer line up, so the exact texts are searched instead.
        if (upperText.size() == text.size() && upperFrom.size() == from.size())
            haystack = std::move(upperText), needle = std::move(upperFrom);
    }
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = haystack.find(needle, pos)) != std::string::npos;) {
        out.append(text.substr(pos, hit - pos)).append(to);
        // from.size() equals the needle's size, because the upper-cased needle is used only when
        // it kept its length. "abcABC" with from "abc", to "X" and ignoreCase gives "XX".
        pos = hit + from.size();
        if (firstOnly) break;
    }
    return out.append(text.substr(pos));
}

std::string& PadLeftTo(std::string& text, int width, bool trim, char fill) {
    if (trim) text = Trim(text);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t len = Utf8Length(text);
    // fill is one byte, so width counts come out right only for an ASCII fill. "7" with width 3
    // and fill '0' gives "007", and "12345" with width 3 keeps "345".
    if (len < w) text.insert(0, w - len, fill);
    text = Utf8Right(text, w);
    return text;
}

std::string& PadRightTo(std::string& text, int width, bool trim, char fill) {
    if (trim) text = Trim(text);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t len = Utf8Length(text);
    // "ab" with width 4 gives "ab  ", "abcdef" with width 3 gives "abc", and a width of 0 or less
    // gives an empty text.
    if (len < w) text.append(w - len, fill);
    text = Utf8Left(text, w);
    return text;
}

}  // namespace dvk
