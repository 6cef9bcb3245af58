/*
 * Remembers, per article code, whether that article is virtual, and asks CatalogLookups only the
 * first time a code is seen.
 */
#include "engine/sash_lookups.h"

namespace dvk {

bool SashLookups::IsVirtualArticle(const std::string& code) {
    const auto it = virtual_.find(code);
    if (it != virtual_.end()) return it->second;
    const bool isVirtual = lookups_.IsVirtualArticle(code);
    virtual_.emplace(code, isVirtual);
    return isVirtual;
}

}  // namespace dvk
