#pragma once
// NewsIdStore: where the identifiers of the newest common news and personal message the user
// has seen are kept between sessions (the per-user key store in the program, a map in tests).
// Neither reading nor writing may raise: the news client never reports a failure.
#include <string_view>

namespace dvk {

// The configuration key's values the identifiers are kept in.
inline constexpr std::string_view kCommonNewsIdValue = "OFFSET_GENERALINFO";
inline constexpr std::string_view kPersonalNewsIdValue = "OFFSET_PERSONALINFO";

struct NewsIds {
    int Common = -1;  // -1: never seen anything
    int Personal = -1;
};

class NewsIdStore {
public:
    virtual ~NewsIdStore() = default;
    // -1 for an identifier that is missing or cannot be read.
    virtual NewsIds Load() = 0;
    // Creates what is missing; a failure is swallowed.
    virtual void Save(const NewsIds& ids) = 0;
};

}  // namespace dvk
