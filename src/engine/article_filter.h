#pragma once
// The filter text that selects an element's articles from FrnArt.DB, built clause by clause
// the way the vendors' catalogs were written against: the rule's dimension clause first, then
// one clause per check flag of the element, the element code, and the colour. Each clause
// ends with one blank; numbers are written with "." (fixed_format.h). Texts (element code,
// strike-plate system, colour) are quoted with any quote inside doubled, so a code holding a
// quote selects exactly its own rows.
//
// Q0, the colourless fallback, is Q without the colour clause and with "Color = ''" instead;
// it is used only when the element asks for a colour and Q selects nothing.
#include <cstdint>
#include <string>

#include "catalog/lookup/expansion_facts.h"  // ElementFlags
#include "catalog/rule_codes.h"
#include "engine/furn_params.h"

namespace dvk {

// What the caller knows about the element's place; dimensions are 0 unless the rule's
// Condition measures them.
struct ArticleRequest {
    std::string Element;    // FrnItem.DB ID
    std::string OwnerName;  // the complect's name, or "Подбор ответных планок"
    std::string ProfSys;    // strike-plate system of the fittings choice
    bool Required = false;
    int32_t Direct = 0;
    int32_t StulpType = 0;
    bool DefineHandle = false;
    // The profile width the CheckProfWidth clause is written with (not the construction's;
    // see complect_expansion.h).
    double ProfWidth = 0;
    std::string Color;
    double Weight = 0;  // the system keeps no sash weight
    FurnParams Params;
    double Side1Length = 0, Side2Length = 0;  // mm, not rounded
    double Side1Radius = 0, Side2Radius = 0;  // whole mm
    double Angle = 0;                         // degrees
    int32_t FFB = 0, FFH = 0;
    DimensionCondition Condition = DimensionCondition::None;
    std::string AlertText;  // replaces the standard message when nothing is found
};

struct ArticleFilter {
    std::string Q;
    std::string Q0;
    // The dimension the handle height falls back to (half of it): FFB under RebateWidth, FFH
    // under RebateHeight, the side's length under Side1Length and Side2Length, the first
    // side's under SideLengths; 0 under every other condition.
    double Measured = 0;
};

// "O'Neil" -> "O''Neil": a text put between quotes of a filter.
std::string QuoteFilterText(const std::string& text);

// Builds Q and Q0. An element that checks the strike-plate system when none is given raises
// dvk::Error "Для комплекта фурнитуры [<owner>]\r\nне указана система ответных планок!".
ArticleFilter BuildArticleFilter(const ElementFlags& flags, const ArticleRequest& request);

}  // namespace dvk
