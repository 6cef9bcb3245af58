#pragma once
// Whether a complect rule applies to a sash, what it measures for its article, and how many
// pieces it gives. A rule whose catalog data is inconsistent (a side or corner number that
// the sash does not have, an adjacent-sash condition without an adjacent sash, step scaling
// with a zero step) raises the engine's message for it as dvk::Error.
#include <cstdint>
#include <string>

#include "catalog/complect_slot.h"
#include "engine/article_filter.h"
#include "engine/complect_rule.h"

namespace dvk {

struct SashExpansion;

// The names a rule's messages are filled with: the complect's name, and the element's, read
// from FrnItem.DB only when a message needs it.
class RuleNames {
public:
    RuleNames(Catalog& catalog, const std::string& complectName, const std::string& elementCode)
        : catalog_(catalog), complect_(complectName), elementCode_(elementCode) {}
    const std::string& Complect() const { return complect_; }
    const std::string& Element();

private:
    Catalog& catalog_;
    const std::string& complect_;
    const std::string& elementCode_;
    bool looked_ = false;
    std::string element_;
};

// The conditions of the rule in their order: properties of the slot, the adjacent sash's
// article, rebate width and height, side lengths, radii and arc kinds, the corner angle, the
// stulp mask and the adjacent sash's side lengths. False at the first that fails.
bool RuleApplies(const ComplectRule& rule, SashExpansion& x, ComplectSlot slot, RuleNames& names);

// Sets the side lengths, radii and angle the rule's Condition puts into the article filter.
void MeasureForArticle(const ComplectRule& rule, const SashExpansion& x, RuleNames& names,
                       ArticleRequest& request);

// The count: Number, scaled by rebate width or height or a side length, by steps or by the
// thresholds of ScaleScheme.
int32_t ScaledCount(const ComplectRule& rule, const SashExpansion& x, RuleNames& names);

// The number of thresholds of a ScaleScheme ("600;900;1200") that are <= x. Fields that are
// not integers, and -1, are ignored.
int32_t SchemeThresholdsReached(const std::string& scheme, double x);

}  // namespace dvk
