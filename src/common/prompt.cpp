/*
 * Joins a message and its detail: text "A" with detail "B" gives "A\r\n[B]".
 */
#include "common/prompt.h"

namespace dvk {

std::string WithDetail(const std::string& text, const std::string& detail) {
    return text + "\r\n[" + detail + "]";
}

}  // namespace dvk
