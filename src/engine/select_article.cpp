#include "engine/select_article.h"

#include "catalog/lookup/articles.h"
#include "catalog/store/filter_guard.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/text.h"
#include "common/values.h"
#include "engine/engine_messages.h"

namespace dvk {
namespace {

// The chooser shows the article name as the catalog view's lookup column holds it.
constexpr size_t kNameLookupWidth = 50;

// Lets the user pick one of the visible rows and leaves the table on it. A cancelled choice
// keeps the row the cursor stood on when the list opened: the first.
void ChooseArticle(Workspace& ws, Table& arts) {
    std::vector<std::vector<std::string>> rows;
    for (bool ok = arts.First(); ok; ok = arts.Next()) {
        const std::string id = arts.FieldAsString(ws.catalog.Columns.ArtCatalogID);
        rows.push_back({id, Utf8Left(GetArticleName(ws.catalog, id, true), kNameLookupWidth)});
    }
    int chosen = ws.prompt.PickRow(
        "Список артикулов",
        "В документации присутствует несколько альтернативных вариантов. Выберите нужный элемент.",
        {"Артикул", "Наименование"}, rows);
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) chosen = 0;
    arts.First();
    for (int i = 0; i < chosen; ++i) arts.Next();
}

}  // namespace

ArticleChoice SelectArticle(Workspace& ws, const ArticleRequest& request) {
    Catalog& catalog = ws.catalog;
    ArticleChoice out;
    // An element without any article is "not found" before anything else can fail. Most
    // elements have articles and their filter finds some, so that is asked only when needed.
    const std::string& code = request.Element;
    const auto withoutArticles = [&] { return !catalog.Facts.HasArticles(code); };
    const ElementFacts& element = catalog.Facts.Element(code);
    if (!element.Exists) {
        if (withoutArticles()) return out;
        throw Error(MsgElementNotFound(code));
    }
    const ElementFlags& flags = element.Flags;  // no element is looked up below
    ArticleFilter filter;
    try {
        filter = BuildArticleFilter(flags, request);
    } catch (const Error&) {
        if (withoutArticles()) return out;
        throw;
    }

    Table& arts = catalog.FrnArt;
    bool found = false;
    int32_t rowHandle = 0;
    {
        FilterGuard guard(arts, filter.Q);
        long long visible = arts.RecordCount();
        if (visible == 0 && flags.HasColor) {
            arts.SetFilter(filter.Q0);
            visible = arts.RecordCount();
        }
        found = visible > 0;
        if (visible > 1) ChooseArticle(ws, arts);
        out.Article = arts.FieldAsString(catalog.Columns.ArtCatalogID);
        rowHandle = static_cast<int32_t>(arts.FieldAsInteger(catalog.Columns.ArtHandleHeight));
    }

    if (!found) {
        out.Article.clear();
        if (!request.Required || withoutArticles()) return out;
        if (!request.AlertText.empty()) throw Error(request.AlertText);
        throw Error(MsgNoSuitableArticle(flags.Name, filter.Q));
    }
    if (out.Article.empty()) throw Error(MsgEmptyArticle(flags.Name));
    out.Found = true;
    if (request.DefineHandle)
        out.HandleHeight = rowHandle != 0 ? rowHandle : RoundHalfAway(filter.Measured / 2);
    return out;
}

}  // namespace dvk
