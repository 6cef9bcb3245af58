#pragma once
// Lookups of articles (Catalog.DB) by code. Seeks are exact and case-sensitive and leave the
// table on the row found; a missing article gives the default named below when `quiet`, and
// otherwise raises dvk::Error with the message named.
#include <string>

#include "catalog/store/field_value.h"

namespace dvk {

class Catalog;

// "В каталоге отсутствуют данные для [<code>]!\r\n(Поиск [<what>] через [Код])": what is
// "Артикул производителя", "Ед.изм" or "Наименование".
std::string NoArticleDataMessage(const std::string& code, const char* what);

// Locates the article; true leaves Articles on its row.
[[nodiscard]] bool FindArticle(Catalog& catalog, const std::string& code);

// choice 1: ProdArticle; 2: ProdArticle2; 0: ProdArticle2 when UseArticle is 2, else
// ProdArticle; any other choice: "". Missing: "" or "Артикул производителя".
std::string GetProdArticle(Catalog& catalog, const std::string& code, int choice, bool quiet);

struct ArticleInfo {
    std::string ProdArticle, ProdArticle2, Name, Unit;
};
// Missing: four empty texts, or "Артикул производителя".
ArticleInfo GetArticleInfo(Catalog& catalog, const std::string& code, bool quiet);

// Missing: always "Ед.изм".
std::string GetArticleUnit(Catalog& catalog, const std::string& code);

// Missing: "" or "Наименование".
std::string GetArticleName(Catalog& catalog, const std::string& code, bool quiet);

// Any field of the article by name, as stored (text, integer, float, money, ...). An empty
// code or field name, or a field the table does not have, gives the empty text. Missing
// article: the empty text, or "В каталоге не найден материал с кодом [<code>]!".
FieldValue GetArticleField(Catalog& catalog, const std::string& code, const std::string& field,
                           bool quiet);

// The article exists and its Virtual is 1; false for an empty or unknown code.
bool IsVirtualArticle(Catalog& catalog, const std::string& code);

}  // namespace dvk
