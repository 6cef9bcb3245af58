/*
 * Answers lookups of articles by code over the Articles table. Each lookup first seeks the code
 * with FindArticle, which leaves Articles on the found row, and then reads fields from that row. A
 * missing code gives an empty answer when quiet is set, and otherwise raises an error whose text
 * comes from NoArticleDataMessage. GetArticleUnit has no quiet form, and IsVirtualArticle asks
 * catalog.Facts instead of seeking Articles.
 */
#include "catalog/lookup/articles.h"

#include "catalog/catalog.h"
#include "common/error.h"

namespace dvk {
namespace {

// Used as the searched-for name in the messages of both GetProdArticle and GetArticleInfo.
constexpr const char* kProdArticle = "Артикул производителя";

}  // namespace

std::string NoArticleDataMessage(const std::string& code, const char* what) {
    return "В каталоге отсутствуют данные для [" + code + "]!\r\n(Поиск [" + what +
           "] через [Код])";
}

bool FindArticle(Catalog& catalog, const std::string& code) {
    // An exact seek on the ID field with the code as text.
    return catalog.Articles.Locate("ID", FieldValue(code));
}

std::string GetProdArticle(Catalog& catalog, const std::string& code, int choice, bool quiet) {
    if (!FindArticle(catalog, code)) {
        if (quiet) return {};
        throw Error(NoArticleDataMessage(code, kProdArticle));
    }
    const Table& t = catalog.Articles;
    // choice 0 is resolved from the row: UseArticle 2 selects ProdArticle2, and any other value,
    // say 0, selects ProdArticle.
    if (choice == 0) choice = t.FieldAsInteger("UseArticle") == 2 ? 2 : 1;
    if (choice == 1) return t.FieldAsString("ProdArticle");
    if (choice == 2) return t.FieldAsString("ProdArticle2");
    // Any choice other than 0, 1 or 2 gives the empty text, even though the article was found.
    return {};
}

ArticleInfo GetArticleInfo(Catalog& catalog, const std::string& code, bool quiet) {
    if (!FindArticle(catalog, code)) {
        if (quiet) return {};
        throw Error(NoArticleDataMessage(code, kProdArticle));
    }
    const Table& t = catalog.Articles;
    return {t.FieldAsString("ProdArticle"), t.FieldAsString("ProdArticle2"),
            t.FieldAsString("Name"), t.FieldAsString("Unit")};
}

std::string GetArticleUnit(Catalog& catalog, const std::string& code) {
    if (!FindArticle(catalog, code)) throw Error(NoArticleDataMessage(code, "Ед.изм"));
    return catalog.Articles.FieldAsString("Unit");
}

std::string GetArticleName(Catalog& catalog, const std::string& code, bool quiet) {
    if (!FindArticle(catalog, code)) {
        if (quiet) return {};
        throw Error(NoArticleDataMessage(code, "Наименование"));
    }
    return catalog.Articles.FieldAsString("Name");
}

FieldValue GetArticleField(Catalog& catalog, const std::string& code, const std::string& field,
                           bool quiet) {
    // This single empty text value is returned for every "no value" case below.
    const FieldValue empty{std::string()};
    if (code.empty() || field.empty()) return empty;
    if (!FindArticle(catalog, code)) {
        if (quiet) return empty;
        throw Error("В каталоге не найден материал с кодом [" + code + "]!");
    }
    // An unknown field name gives the empty text rather than an error.
    if (!catalog.Articles.HasField(field)) return empty;
    return catalog.Articles.Field(field);
}

bool IsVirtualArticle(Catalog& catalog, const std::string& code) {
    // An empty code gives false without asking Facts.
    return !code.empty() && catalog.Facts.Article(code).Virtual;
}

}  // namespace dvk
