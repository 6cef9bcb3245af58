#include "engine/complect_rule.h"

#include "catalog/catalog.h"
#include "engine/article_filter.h"
#include "engine/table_rows.h"

namespace dvk {
namespace {

ComplectRule ReadRule(const Table& t) {
    const auto i = [&](const char* field) { return static_cast<int32_t>(t.FieldAsInteger(field)); };
    const auto s = [&](const char* field) { return t.FieldAsString(field); };
    ComplectRule r;
    r.Item = s("Item");
    r.Key = i("Key");
    r.PropKey = i("PropKey");
    r.Number = i("Number");
    r.Side1No = i("Side1No");
    r.Side2No = i("Side2No");
    r.AngleNo = i("AngleNo");
    r.FFBMin = i("FFBMin");
    r.FFBMax = i("FFBMax");
    r.FFHMin = i("FFHMin");
    r.FFHMax = i("FFHMax");
    r.L1 = {i("FFL1No"), i("FFL1Min"), i("FFL1Max")};
    r.L2 = {i("FFL2No"), i("FFL2Min"), i("FFL2Max")};
    r.L21 = {i("FFL21No"), i("FFL21Min"), i("FFL21Max")};
    r.L22 = {i("FFL22No"), i("FFL22Min"), i("FFL22Max")};
    r.FFANo = i("FFANo");
    r.FFAMin = t.FieldAsFloat("FFAMin");
    r.FFAMax = t.FieldAsFloat("FFAMax");
    r.R1 = {i("FFR1No"), i("FFR1Min"), i("FFR1Max"), i("FFR1Type")};
    r.R2 = {i("FFR2No"), i("FFR2Min"), i("FFR2Max"), i("FFR2Type")};
    r.Condition = static_cast<DimensionCondition>(i("Condition"));
    r.ScaleCondition = static_cast<CountScaling>(i("ScaleCondition"));
    r.ScaleStep = i("ScaleStep");
    r.ScaleStart = i("ScaleStart");
    r.ScaleNum = i("ScaleNum");
    r.ScaleScheme = s("ScaleScheme");
    r.ColorCondition = static_cast<ColorSource>(i("ColorCondition"));
    r.DefineHandleHeight = i("DefineHandleHeight") == 1;
    r.HandleSideNo = i("HandleSideNo");
    r.StulpType = i("StulpType");
    r.Required = i("Required") == 1;
    r.UseLen = i("UseLen") == 1;
    r.LenFormula = s("LenFormula");
    r.Note = s("Note");
    r.AlertIfNoArt = s("AlertIfNoArt");
    r.MinLen = i("MinLen");
    r.UseIfArt = s("UseIfArt");
    r.ItemSideNo = i("ItemSideNo");
    return r;
}

}  // namespace

std::vector<ComplectRule> ReadComplectRules(Catalog& catalog, const std::string& complectCode) {
    return RowsWhere(catalog.FrnSet, "ID = '" + QuoteFilterText(complectCode) + "'", ReadRule);
}

std::string ElementName(Catalog& catalog, const std::string& elementCode) {
    if (!catalog.FrnItem.Locate("ID", FieldValue(elementCode))) return {};
    return catalog.FrnItem.FieldAsString("Name");
}

}  // namespace dvk
