#pragma once
// CheckCatalog: the faults of a vendor catalog that the selection engine would stumble on,
// found by reading every rule table once. Each finding names its kind, the table, the fields
// that identify the row, the faulty field with its value, and a Russian message.
//
// Kinds:
//   missingElement        a rule, composite or strike-plate row names an element FrnItem.DB lacks
//   emptyElement          a rule or composite row with an empty element code
//   missingArticle        an element article, strike plate, cover, accessory or UseIfArt code
//                         that Catalog.DB lacks
//   emptyArticleCode      an article (Catalog.DB) or element article (FrnArt.DB) without code
//   missingComplect       a rule or side row of a complect FrnComp.DB lacks, or a strike plate
//                         or accessory bound to such a complect
//   complectWithoutSides  a main complect (Group 10 to 12) without FrnSide.DB rows: it fits no
//                         sash (handles, hinges and the other complects need none)
//   sideOutOfRange        a side or corner number a rule uses (or a side row's own number, or
//                         the side it rotates about) outside 1..the complect's side count
//   zeroScaleStep         step scaling (no ScaleScheme) with ScaleStep below 1
//   missingPriceGroup     an article's PriceGrp (not 0) that PriceGrp.DB lacks
//   missingCurrency       an article's Currency that Currency.DB lacks
//   badFormula, unknownFormulaName, latinFormulaName
//                         what the caller's formula check finds in a rule's LenFormula (the
//                         catalog layer does not know the formula language): a formula that
//                         does not parse, a name that reads as 0, a Latin spelling that another
//                         edition reads otherwise
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/store/field_value.h"

namespace dvk {

class Catalog;

struct CatalogFinding {
    std::string Kind;
    std::string Table;
    std::vector<std::pair<std::string, FieldValue>> Row;  // identifying fields of the row
    std::string Field;
    FieldValue Value;
    std::string Message;
};

// One fault of a formula: its kind (above) and a Russian message that quotes the formula.
struct FormulaFault {
    std::string Kind;
    std::string Message;
};
using FormulaCheck = std::function<std::vector<FormulaFault>(const std::string& formula)>;

// Findings in table order: Catalog.DB, FrnComp.DB, FrnSide.DB, FrnSet.DB, FrnArt.DB,
// FrnItoI.DB, FrnSchl.DB, FrnDop.DB, FrnAbd.DB; within a table in row order.
// Without a formula check, formulas are not looked at.
std::vector<CatalogFinding> CheckCatalog(Catalog& catalog, const FormulaCheck& checkFormula = {});

}  // namespace dvk
