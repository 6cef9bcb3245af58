#pragma once
// ExpansionFacts: what the engine asks of the catalog for every rule of every sash, each
// answered by one statement and kept while the store stays as it is (kept_state.h): about an
// element, its FrnItem.DB row and whether it has sub-elements (FrnItoI.DB), and on its own
// whether it has articles (FrnArt.DB: the article filter mostly tells, so it is asked last); about
// an article, its Catalog.DB Virtual flag and whether FrnSchl.DB, FrnDop.DB and FrnAbd.DB name it;
// a complect's FrnComp.DB row and its rules (FrnSet.DB); a property condition's values
// (FrnProp.db).
//
// The answers are those of the tables' lookups: a code is compared as Table::Locate compares it
// (the first row in the table's order; FrnSet.DB as its "ID = '<code>'" filter does), and a
// field without value reads as 0. Filters set on the catalog's Table objects do not apply, and
// their current rows do not move. Outside read transactions nothing is kept. A code that does
// not fit the field raises dvk::Error as Locate does.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/lookup/complect_rules.h"
#include "catalog/store/kept_state.h"

namespace dvk {

class Database;
class DatabaseCore;
class Statement;

// The check flags and name of a FrnItem.DB row.
struct ElementFlags {
    std::string Name;
    bool HasFalzLuft = false;
    bool HasFalzSize = false;
    bool HasFalzPos = false;
    bool CheckWeight = false;
    bool HasDornMass = false;
    bool CheckThickness = false;
    bool CheckProfWidth = false;
    bool HasProfSys = false;
    bool CheckStulpType = false;
    bool CheckDirect = false;
    bool HasColor = false;
};

struct ElementFacts {
    bool Exists = false;  // FrnItem.DB has the element; the fields below are its first row's
    ElementFlags Flags;
    bool Virtual = false;  // Virtual = 1
    int32_t CommonGrp = 0;
    bool Composite = false;  // FrnItoI.DB rows with ID = the element
};

struct ArticleFacts {
    bool Virtual = false;          // Catalog.DB has the article, with Virtual = 1
    bool HasStrikePlates = false;  // FrnSchl.DB rows with CatalogID = the article
    bool HasAccessories = false;   // FrnDop.DB
    bool HasCovers = false;        // FrnAbd.DB
};

struct ComplectFacts {
    bool Exists = false;  // FrnComp.DB has the complect; the fields below are its row's
    std::string Name;
    int32_t TFlugelAvailable = 0;
    int32_t Direct = 0;
};

class ExpansionFacts {
public:
    explicit ExpansionFacts(Database& db);
    ExpansionFacts(const ExpansionFacts&) = delete;
    ExpansionFacts& operator=(const ExpansionFacts&) = delete;

    // The answers are valid until the next call of the same function.
    const ElementFacts& Element(const std::string& code);
    bool HasArticles(const std::string& element);  // FrnArt.DB rows with ID = the element
    const ArticleFacts& Article(const std::string& code);
    const ComplectFacts& Complect(const std::string& code);
    // The IDs of the FrnProp.db rows of the property condition (PropKey = propKey), in no
    // particular order; an ID without value reads 0. None: the condition does not exist.
    const std::vector<int64_t>& PropertyValues(int32_t propKey);
    // The complect's rules; held by the caller, they stay as they are.
    std::shared_ptr<const std::vector<ComplectRule>> Rules(const std::string& complectCode);

private:
    ElementFacts ReadElement(const std::string& code);
    bool ReadHasArticles(const std::string& element);
    ArticleFacts ReadArticle(const std::string& code);
    ComplectFacts ReadComplect(const std::string& code);
    std::vector<int64_t> ReadPropertyValues(int32_t propKey);
    std::shared_ptr<const std::vector<ComplectRule>> ReadRules(const std::string& complectCode);

    DatabaseCore& core_;
    std::string elementSql_, hasArticlesSql_, articleSql_, complectSql_, rulesSql_;
    Statement* elementSt_ = nullptr;
    Statement* hasArticlesSt_ = nullptr;
    Statement* articleSt_ = nullptr;
    Statement* complectSt_ = nullptr;
    Statement* rulesSt_ = nullptr;

    KeptState elementState_, hasArticlesState_, articleState_, complectState_, propertyState_,
        rulesState_;
    std::unordered_map<std::string, ElementFacts> elements_;
    std::unordered_map<std::string, bool> hasArticles_;
    std::unordered_map<std::string, ArticleFacts> articles_;
    std::unordered_map<std::string, ComplectFacts> complects_;
    std::unordered_map<int32_t, std::vector<int64_t>> properties_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<ComplectRule>>> rules_;
    // The answer given outside read transactions.
    ElementFacts element_;
    bool hasArticlesNow_ = false;
    ArticleFacts article_;
    ComplectFacts complect_;
    std::vector<int64_t> propertyValues_;
};

}  // namespace dvk
