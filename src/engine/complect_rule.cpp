#include "engine/complect_rule.h"

#include "catalog/catalog.h"
#include "engine/article_filter.h"
#include "engine/table_rows.h"

namespace dvk {
namespace {

ComplectRule ReadRule(const Table& t, const RuleColumns& c) {
    const auto i = [&](const Column& field) {
        return static_cast<int32_t>(t.FieldAsInteger(field));
    };
    const auto s = [&](const Column& field) { return std::string(t.FieldText(field)); };
    ComplectRule r;
    r.Item = s(c.Item);
    r.Key = i(c.Key);
    r.PropKey = i(c.PropKey);
    r.Number = i(c.Number);
    r.Side1No = i(c.Side1No);
    r.Side2No = i(c.Side2No);
    r.AngleNo = i(c.AngleNo);
    r.FFBMin = i(c.FFBMin);
    r.FFBMax = i(c.FFBMax);
    r.FFHMin = i(c.FFHMin);
    r.FFHMax = i(c.FFHMax);
    r.L1 = {i(c.FFL1No), i(c.FFL1Min), i(c.FFL1Max)};
    r.L2 = {i(c.FFL2No), i(c.FFL2Min), i(c.FFL2Max)};
    r.L21 = {i(c.FFL21No), i(c.FFL21Min), i(c.FFL21Max)};
    r.L22 = {i(c.FFL22No), i(c.FFL22Min), i(c.FFL22Max)};
    r.FFANo = i(c.FFANo);
    r.FFAMin = t.FieldAsFloat(c.FFAMin);
    r.FFAMax = t.FieldAsFloat(c.FFAMax);
    r.R1 = {i(c.FFR1No), i(c.FFR1Min), i(c.FFR1Max), i(c.FFR1Type)};
    r.R2 = {i(c.FFR2No), i(c.FFR2Min), i(c.FFR2Max), i(c.FFR2Type)};
    r.Condition = static_cast<DimensionCondition>(i(c.Condition));
    r.ScaleCondition = static_cast<CountScaling>(i(c.ScaleCondition));
    r.ScaleStep = i(c.ScaleStep);
    r.ScaleStart = i(c.ScaleStart);
    r.ScaleNum = i(c.ScaleNum);
    r.ScaleScheme = s(c.ScaleScheme);
    r.ColorCondition = static_cast<ColorSource>(i(c.ColorCondition));
    r.DefineHandleHeight = i(c.DefineHandleHeight) == 1;
    r.HandleSideNo = i(c.HandleSideNo);
    r.StulpType = i(c.StulpType);
    r.Required = i(c.Required) == 1;
    r.UseLen = i(c.UseLen) == 1;
    r.LenFormula = s(c.LenFormula);
    r.Note = s(c.Note);
    r.AlertIfNoArt = s(c.AlertIfNoArt);
    r.MinLen = i(c.MinLen);
    r.UseIfArt = s(c.UseIfArt);
    r.ItemSideNo = i(c.ItemSideNo);
    return r;
}

}  // namespace

std::vector<ComplectRule> ReadComplectRules(Catalog& catalog, const std::string& complectCode) {
    const RuleColumns& columns = catalog.Columns.FrnSet;
    return RowsWhere(catalog.FrnSet, "ID = '" + QuoteFilterText(complectCode) + "'",
                     [&](const Table& t) { return ReadRule(t, columns); });
}

std::string ElementName(Catalog& catalog, const std::string& elementCode) {
    if (!catalog.FrnItem.Locate("ID", FieldValue(elementCode))) return {};
    return catalog.FrnItem.FieldAsString(catalog.Columns.FrnItem.Name);
}

}  // namespace dvk
