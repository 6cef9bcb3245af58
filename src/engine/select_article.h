#pragma once
// Article selection: the concrete catalog article for an element of a complect rule, a
// sub-element of a composite element or a strike plate.
//
// An element without any FrnArt.DB row gives "not found" silently, whatever Required says.
// Otherwise FrnArt.DB is filtered with the element's filter text (article_filter.h), then with
// the colourless fallback when the element asks for a colour and nothing matched. Several
// matching rows are offered to the user through Prompt::ChooseRow ("Список артикулов"); the
// row chosen, or the first one when the choice is cancelled, is taken. FrnArt.DB is left
// unfiltered on every way out; the current rows of FrnArt.DB, FrnItem.DB and Catalog.DB move.
//
// Errors (dvk::Error): the element is missing from FrnItem.DB; no strike-plate system for an
// element that checks it; nothing found for a required element (the rule's alert text when it
// has one, otherwise the standard message quoting the first filter text); an empty article.
#include <cstdint>
#include <string>

#include "engine/article_filter.h"

namespace dvk {

struct Workspace;

struct ArticleChoice {
    bool Found = false;
    std::string Article;       // FrnArt.DB CatalogID
    int32_t HandleHeight = 0;  // mm; 0 unless the request defines the handle
};

ArticleChoice SelectArticle(Workspace& ws, const ArticleRequest& request);

}  // namespace dvk
