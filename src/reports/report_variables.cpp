#include "reports/report_variables.h"

#include "catalog/catalog.h"
#include "catalog/lookup/articles.h"
#include "catalog/lookup/complects.h"
#include "catalog/lookup/currency.h"
#include "catalog/lookup/systems.h"
#include "common/tokens.h"
#include "common/value_codec.h"
#include "reports/report_firm_data.h"
#include "reports/report_lookups.h"
#include "reports/report_state.h"
#include "reports/report_values.h"

namespace dvk {
namespace {

template <typename Subject>
struct Entry {
    const char* name;
    ReportValue (*value)(const Subject& subject, Catalog& catalog);
};

// The entry of the table named name, applied to the subject.
template <typename Subject, size_t N>
std::optional<ReportValue> Lookup(const Entry<Subject> (&table)[N], const std::string& name,
                                  const Subject& subject, Catalog& catalog) {
    for (const auto& entry : table)
        if (name == entry.name) return entry.value(subject, catalog);
    return std::nullopt;
}

std::optional<ReportValue> FirmVariable(const std::string& name, const ReportFirmData& firm) {
    static const struct {
        const char* name;
        std::string ReportFirmData::*field;
    } fields[] = {
        {"_DVK_CONFIGNAME", &ReportFirmData::ConfigName},
        {"_DVK_FIRMNAME", &ReportFirmData::Name},
        {"_DVK_ADDRESS", &ReportFirmData::Address},
        {"_DVK_JUSTADDRESS", &ReportFirmData::JustAddress},
        {"_DVK_ZIPCODE", &ReportFirmData::ZipCode},
        {"_DVK_PHONE_1", &ReportFirmData::Phone1},
        {"_DVK_PHONE_2", &ReportFirmData::Phone2},
        {"_DVK_PHONE_3", &ReportFirmData::Phone3},
        {"_DVK_FAX", &ReportFirmData::Fax},
        {"_DVK_EMAIL", &ReportFirmData::EMail},
        {"_DVK_INTERNET", &ReportFirmData::Internet},
        {"_DVK_INN", &ReportFirmData::INN},
        {"_DVK_ACCOUNT", &ReportFirmData::Account},
        {"_DVK_DIRECTOR", &ReportFirmData::Director},
        {"_DVK_BOOKKEEPER", &ReportFirmData::BookKeeper},
    };
    if (name == "_DVK_PHONES") return TextValue(firm.PhoneLine());
    for (const auto& f : fields)
        if (name == f.name) return TextValue(firm.*f.field);
    return std::nullopt;
}

const Entry<TdvkOrder> kOrderVariables[] = {
    {"_ORDER_NO", [](const TdvkOrder& o, Catalog&) { return TextValue(o.OrderNo); }},
    {"_ORDER_ALTNO", [](const TdvkOrder& o, Catalog&) { return TextValue(o.AltOrderNo); }},
    {"_ORDER_CUSTOMER", [](const TdvkOrder& o, Catalog&) { return TextValue(o.Customer); }},
    {"_ORDER_OBJ", [](const TdvkOrder& o, Catalog&) { return TextValue(o.ObjectName); }},
    {"_ORDER_ADDRESS", [](const TdvkOrder& o, Catalog&) { return TextValue(o.Address); }},
    {"_ORDER_PHONE", [](const TdvkOrder& o, Catalog&) { return TextValue(o.Phones); }},
    {"_ORDER_REMARK", [](const TdvkOrder& o, Catalog&) { return TextValue(o.Remark); }},
    {"_ORDER_DATE", [](const TdvkOrder& o, Catalog&) { return DateValue(o.RegDate); }},
    {"_ORDER_FURNSYS",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetSystemName(c, o.FurnSys)); }},
    {"_ORDER_FURNCOLOR",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetColorName(c, o.FurnColor)); }},
    {"_ORDER_PROFSYS",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetSchlSysName(c, o.ProfSys)); }},
    {"_ORDER_PRICEGROUPNO",
     [](const TdvkOrder& o, Catalog&) { return IntegerValue(o.PriceGrpNo); }},
    {"_ORDER_GETTOTALNDS", [](const TdvkOrder& o, Catalog&) { return BooleanValue(o.TotalNDS); }},
    {"_ORDER_SHOWINCLUDENDS",
     [](const TdvkOrder& o, Catalog&) { return BooleanValue(o.ShowIncludingNDS); }},
    {"_ORDER_NDSTAX", [](const TdvkOrder& o, Catalog&) { return RealValue(o.NDSTax); }},
    {"_ORDER_CURRENCY",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetCurrencyName(c, o.CurCurrency)); }},
};

const Entry<TdvkOrderSelection> kSelectionVariables[] = {
    {"_SEL_NO", [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.SelNo); }},
    {"_SEL_DATE", [](const TdvkOrderSelection& s, Catalog&) { return DateValue(s.SelDate); }},
    {"_SEL_NAME", [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.Name); }},
    {"_SEL_NOTE",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(JoinLines(s.Notes)); }},
    {"_SEL_ORDERLIST",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.OrderNumbers()); }},
    {"_SEL_PRICEGROUPNO",
     [](const TdvkOrderSelection& s, Catalog&) { return IntegerValue(s.PriceGrpNo); }},
    {"_SEL_NDSTAX", [](const TdvkOrderSelection& s, Catalog&) { return RealValue(s.NDSTax); }},
    {"_SEL_CURRENCY", [](const TdvkOrderSelection& s,
                         Catalog& c) { return TextValue(GetCurrencyName(c, s.CurCurrency)); }},
};

const Entry<TdvkConstruction> kPositionVariables[] = {
    {"_POS_NO", [](const TdvkConstruction& p, Catalog&) { return TextValue(p.PosNo); }},
    {"_POS_NAME", [](const TdvkConstruction& p, Catalog&) { return TextValue(p.Name); }},
    {"_POS_NUMBER", [](const TdvkConstruction& p, Catalog&) { return IntegerValue(p.Number); }},
    {"_POS_OBJECTTYPE", [](const TdvkConstruction& p,
                           Catalog&) { return IntegerValue(static_cast<uint8_t>(p.ObjectType)); }},
    {"_POS_NOTE", [](const TdvkConstruction& p, Catalog&) { return TextValue(JoinLines(p.Note)); }},
    {"_POS_PROFSYS",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetSchlSysName(c, p.ProfSys)); }},
    {"_POS_FURNSYS",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetSystemName(c, p.FurnSys)); }},
    {"_POS_COLOR",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetColorName(c, p.Color)); }},
};

// The catalog fields a material row or a fitting item prints of its article.
ReportValue ArticleValue(Catalog& catalog, const std::string& id, const char* field) {
    return FieldReportValue(GetArticleField(catalog, id, field, true));
}

const Entry<TdvkMatListItem> kMaterialVariables[] = {
    {"_OMS_ID", [](const TdvkMatListItem& r, Catalog&) { return TextValue(r.ID); }},
    {"_OMS_ARTICLE",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "Article"); }},
    {"_OMS_PRODARTICLE",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle"); }},
    {"_OMS_PRODARTICLE1",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle1"); }},
    {"_OMS_PRODARTICLE2",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle2"); }},
    {"_OMS_PRODARTICLE3",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle3"); }},
    {"_OMS_NAME", [](const TdvkMatListItem& r,
                     Catalog& c) { return TextValue(GetArticleName(c, r.ID, false)); }},
    {"_OMS_UNIT",
     [](const TdvkMatListItem& r, Catalog& c) { return TextValue(GetArticleUnit(c, r.ID)); }},
    {"_OMS_NUMBER", [](const TdvkMatListItem& r, Catalog&) { return RealValue(r.Quantity); }},
    {"_OMS_PRICE", [](const TdvkMatListItem& r, Catalog&) { return MoneyValue(r.DiscPrice); }},
    {"_OMS_COST", [](const TdvkMatListItem& r, Catalog&) { return MoneyValue(r.Amount); }},
};

// The chosen properties ("<slot>=<ID>" lines) whose SysProp row exists and, when printable
// only, is marked printable: their IDs, each once, in order of first choice.
std::string PropertyList(const TdvkFurnComp& comp, Catalog& catalog, bool printableOnly) {
    const std::string joined = ReplaceText(JoinLines(comp.Properties), "\r\n", ";", false, false);
    std::string ids;
    for (int n = 1, count = TokenCount(joined, ";"); n <= count; ++n) {
        const std::string entry = GetToken(joined, n, ";", true);
        if (entry.size() < 2) continue;
        const std::string id = entry.substr(2);
        if (!FindSysProp(catalog, id)) continue;
        if (printableOnly && catalog.SysProp.FieldAsInteger("Printable") != 1) continue;
        AppendToken(ids, id, ";", true);
    }
    return ids;
}

std::optional<ReportValue> SashSizeValue(const TdvkFurnComp& comp, bool width) {
    if (!comp.Flugel) return std::nullopt;
    const SizeMm size = comp.Flugel->GetFalzSize();
    return IntegerValue(width ? size.Width : size.Height);
}

const char* const kComplectNames[] = {
    "_CFCS_FALZSIZE_WIDTH", "_CFCS_FALZSIZE_HEIGHT", "_CFCS_HANDLEHEIGHT", "_CFCS_FURNSYS",
    "_CFCS_PROFSYS",        "_CFCS_FURNCOLOR",       "_CFCS_COMPLECTNAME", "_CFCS_PRINTABLE",
    "_CFCS_PROPERTY",       "_CFCS_ALLPROPERTY",
};

std::optional<ReportValue> ComplectVariable(const std::string& name, const TdvkFurnComp& comp,
                                            Catalog& catalog) {
    if (name == "_CFCS_FALZSIZE_WIDTH") return SashSizeValue(comp, true);
    if (name == "_CFCS_FALZSIZE_HEIGHT") return SashSizeValue(comp, false);
    if (name == "_CFCS_HANDLEHEIGHT") {
        if (!comp.Flugel) return std::nullopt;
        return IntegerValue(comp.Flugel->HandleHeight());
    }
    if (name == "_CFCS_FURNSYS") return TextValue(GetSystemName(catalog, comp.FurnSys));
    if (name == "_CFCS_PROFSYS") return TextValue(GetSchlSysName(catalog, comp.ProfSys));
    if (name == "_CFCS_FURNCOLOR") return TextValue(GetColorName(catalog, comp.Color));
    if (name == "_CFCS_COMPLECTNAME")
        return TextValue(GetComplectPrintName(catalog, comp.MainComplect).PrintName);
    if (name == "_CFCS_PRINTABLE")
        return BooleanValue(GetComplectPrintName(catalog, comp.MainComplect).Printable);
    if (name == "_CFCS_PROPERTY") return TextValue(PropertyList(comp, catalog, true));
    if (name == "_CFCS_ALLPROPERTY") return TextValue(PropertyList(comp, catalog, false));
    return std::nullopt;
}

const Entry<TdvkFurnItem> kItemVariables[] = {
    {"_FCIS_ID", [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.ID); }},
    {"_FCIS_ARTICLE",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Article"); }},
    {"_FCIS_PRODARTICLE",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle"); }},
    {"_FCIS_PRODARTICLE1",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle1"); }},
    {"_FCIS_PRODARTICLE2",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle2"); }},
    {"_FCIS_PRODARTICLE3",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle3"); }},
    {"_FCIS_NAME", [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Name"); }},
    {"_FCIS_SHORTNAME",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ShortName"); }},
    {"_FCIS_GOST", [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "GOST"); }},
    {"_FCIS_UNIT", [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Unit"); }},
    {"_FCIS_SIDENO", [](const TdvkFurnItem& i, Catalog&) { return IntegerValue(i.SideNo); }},
    {"_FCIS_PARENTCOMPLECT",
     [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.ParentComplect); }},
    {"_FCIS_PARENTCOMPLECT_NAME",
     [](const TdvkFurnItem& i, Catalog& c) {
         return TextValue(GetComplectName(c, i.ParentComplect));
     }},
    {"_FCIS_LENGTH", [](const TdvkFurnItem& i, Catalog&) { return RealValue(i.Length); }},
    {"_FCIS_COUNT", [](const TdvkFurnItem& i, Catalog&) { return IntegerValue(i.Count); }},
    {"_FCIS_HISTORY", [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.History); }},
    {"_FCIS_COMMENT", [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.Comment); }},
    {"_FCIS_PRINTABLE",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Printable"); }},
};

std::optional<ReportValue> ItemVariable(const std::string& name, const ReportState& s,
                                        Catalog& catalog) {
    const auto& items = s.complect->Items;
    if (s.itemIndex < 0 || s.itemIndex >= static_cast<int>(items.size())) return std::nullopt;
    if (name == "_FCIS_INDEX") return IntegerValue(s.itemIndex);
    return Lookup(kItemVariables, name, *items[s.itemIndex], catalog);
}

template <typename Subject, size_t N>
bool InTable(const Entry<Subject> (&table)[N], const std::string& name) {
    for (const auto& entry : table)
        if (name == entry.name) return true;
    return false;
}

// A name of some group, whether or not that group can answer now.
bool IsReportVariable(const std::string& name) {
    for (const char* own : {"_POS_ORDERNO", "_FCIS_INDEX"})
        if (name == own) return true;
    for (const char* complect : kComplectNames)
        if (name == complect) return true;
    return FirmVariable(name, ReportFirmData()) || InTable(kOrderVariables, name) ||
           InTable(kSelectionVariables, name) || InTable(kPositionVariables, name) ||
           InTable(kMaterialVariables, name) || InTable(kItemVariables, name);
}

}  // namespace

std::optional<ReportValue> ReportVariable(const std::string& name, const ReportState& s,
                                          const ReportFirmData& firm, Catalog& catalog) {
    std::optional<ReportValue> value = FirmVariable(name, firm);
    if (!value && s.order) value = Lookup(kOrderVariables, name, *s.order, catalog);
    if (!value && s.selItem) {
        if (name == "_POS_ORDERNO") return TextValue(s.selItem->OrderNo);
        if (s.position) value = Lookup(kPositionVariables, name, *s.position, catalog);
    }
    if (!value && s.position && s.order)
        value = Lookup(kPositionVariables, name, *s.position, catalog);
    if (!value && s.selection) value = Lookup(kSelectionVariables, name, *s.selection, catalog);
    if (!value && s.matList && s.matIndex >= 0 && s.matIndex < static_cast<int>(s.matList->size()))
        value = Lookup(kMaterialVariables, name, *(*s.matList)[s.matIndex], catalog);
    if (!value && s.complect) value = ComplectVariable(name, *s.complect, catalog);
    if (!value && s.complect) value = ItemVariable(name, s, catalog);
    // The engine stops at a name nobody answers; a name of ours whose record is not there
    // (a position variable outside the positions, a position whose order file is gone)
    // prints nothing instead.
    if (!value && IsReportVariable(name)) value = ReportValue();
    return value;
}

}  // namespace dvk
