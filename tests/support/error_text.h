#pragma once
// The message of the dvk::Error a call raises, or "" when it raises none.
#include <string>

#include "common/error.h"

namespace dvk::test {

template <typename F>
std::string ErrorText(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

}  // namespace dvk::test
