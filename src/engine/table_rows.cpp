/*
 * Parses a whole trimmed text as a decimal int32 with std::from_chars.
 */
#include "engine/table_rows.h"

#include <charconv>

#include "common/text.h"

namespace dvk {

bool ParseInt32(const std::string& text, int32_t& value) {
    const std::string t = Trim(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // The leading '+' is skipped here; the check b == e below rejects an empty text and a lone
    // "+".
    if (b != e && *b == '+') ++b;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || end != e || b == e) return false;
    value = v;
    return true;
}

}  // namespace dvk
