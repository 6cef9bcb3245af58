#pragma once
// PriceSource: the unit price of an article in the currency of the document being priced.
// Pricing (currencies, rates, price groups) lives with the documents; the model only asks.
// ArticlePrice throws dvk::Error with the pricing's message when the article or its rate is
// missing; the model passes it on.
#include <string>

#include "common/money.h"

namespace dvk {

class PriceSource {
public:
    virtual ~PriceSource() = default;
    virtual Money ArticlePrice(const std::string& articleId) = 0;
};

}  // namespace dvk
