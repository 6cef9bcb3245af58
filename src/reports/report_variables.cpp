/*
 * Answers the report engine's variables from the current report state: firm data always, then the
 * order, selection, position, material row, furniture complect and current complect item when the
 * state holds them. Most groups are tables pairing a name and description with a function that
 * turns the subject into a ReportValue; complect variables are an if-chain beside a list of their
 * names. ReportVariable tries the groups in a fixed order and the first answer wins.
 * ReportVariableGroups builds the designer's list from the same tables, and IsReportVariable lets
 * a known name that cannot be answered now print empty.
 */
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

// Every variable is listed with what it means, so that the designer's list of names is the
// list the provider answers from.
template <typename Subject>
struct Entry {
    const char* name;
    const char* description;
    // The captureless lambdas in the tables convert to this pointer; each one gets the catalog for
    // names it looks up by code.
    ReportValue (*value)(const Subject& subject, Catalog& catalog);
};

// A name with its description but no table entry, answered by code of its own.
struct Named {
    const char* name;
    const char* description;
};

// The names a group answers besides those of its table.
const Named kPhones{"_DVK_PHONES", "Телефоны и факс фирмы одной строкой, с кодом города"};
// Answered only while a selection item is current.
const Named kPosOrderNo{"_POS_ORDERNO", "Номер заказа позиции (только в отчётах по выборке)"};
// Answered only while the item index lies inside the complect's items.
const Named kItemIndex{"_FCIS_INDEX", "Номер элемента в комплекте, с 0"};

// The entry of the table named name, applied to the subject.
template <typename Subject, size_t N>
std::optional<ReportValue> Lookup(const Entry<Subject> (&table)[N], const std::string& name,
                                  const Subject& subject, Catalog& catalog) {
    // Names match exactly, so case counts. The first entry with that name wins, and nullopt lets
    // the caller try the next group.
    for (const auto& entry : table)
        if (name == entry.name) return entry.value(subject, catalog);
    return std::nullopt;
}

const struct FirmField {
    const char* name;
    const char* description;
    // The ReportFirmData member each name prints, read in FirmVariable as firm.*field.
    std::string ReportFirmData::*field;
} kFirmFields[] = {
    {"_DVK_CONFIGNAME", "Имя используемой конфигурации", &ReportFirmData::ConfigName},
    {"_DVK_FIRMNAME", "Наименование фирмы", &ReportFirmData::Name},
    {"_DVK_ADDRESS", "Адрес фирмы", &ReportFirmData::Address},
    {"_DVK_JUSTADDRESS", "Юридический адрес фирмы", &ReportFirmData::JustAddress},
    {"_DVK_ZIPCODE", "Код города", &ReportFirmData::ZipCode},
    {"_DVK_PHONE_1", "Первый телефон фирмы", &ReportFirmData::Phone1},
    {"_DVK_PHONE_2", "Второй телефон фирмы", &ReportFirmData::Phone2},
    {"_DVK_PHONE_3", "Третий телефон фирмы", &ReportFirmData::Phone3},
    {"_DVK_FAX", "Факс фирмы", &ReportFirmData::Fax},
    {"_DVK_EMAIL", "E-Mail фирмы", &ReportFirmData::EMail},
    {"_DVK_INTERNET", "Адрес сайта фирмы", &ReportFirmData::Internet},
    {"_DVK_INN", "ИНН фирмы", &ReportFirmData::INN},
    {"_DVK_ACCOUNT", "Расчётный счёт фирмы", &ReportFirmData::Account},
    {"_DVK_DIRECTOR", "Директор", &ReportFirmData::Director},
    {"_DVK_BOOKKEEPER", "Главный бухгалтер", &ReportFirmData::BookKeeper},
};

std::optional<ReportValue> FirmVariable(const std::string& name, const ReportFirmData& firm) {
    // _DVK_PHONES is composed by PhoneLine instead of read from one member, so it is checked
    // before the table.
    if (name == kPhones.name) return TextValue(firm.PhoneLine());
    for (const auto& f : kFirmFields)
        if (name == f.name) return TextValue(firm.*f.field);
    return std::nullopt;
}

const Entry<TdvkOrder> kOrderVariables[] = {
    {"_ORDER_NO", "Номер заказа",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.OrderNo); }},
    {"_ORDER_ALTNO", "Служебный номер заказа",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.AltOrderNo); }},
    {"_ORDER_CUSTOMER", "Заказчик",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.Customer); }},
    {"_ORDER_OBJ", "Объект заказа",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.ObjectName); }},
    {"_ORDER_ADDRESS", "Адрес заказчика",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.Address); }},
    {"_ORDER_PHONE", "Телефоны заказчика",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.Phones); }},
    {"_ORDER_REMARK", "Метка заказа",
     [](const TdvkOrder& o, Catalog&) { return TextValue(o.Remark); }},
    {"_ORDER_DATE", "Дата регистрации заказа",
     [](const TdvkOrder& o, Catalog&) { return DateValue(o.RegDate); }},
    {"_ORDER_FURNSYS", "Система фурнитуры заказа",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetSystemName(c, o.FurnSys)); }},
    {"_ORDER_FURNCOLOR", "Цвет фурнитуры заказа",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetColorName(c, o.FurnColor)); }},
    {"_ORDER_PROFSYS", "Профильная система заказа",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetSchlSysName(c, o.ProfSys)); }},
    {"_ORDER_PRICEGROUPNO", "Номер ценовой группы заказа",
     [](const TdvkOrder& o, Catalog&) { return IntegerValue(o.PriceGrpNo); }},
    {"_ORDER_GETTOTALNDS", "НДС начисляется на итог заказа (Да/Нет)",
     [](const TdvkOrder& o, Catalog&) { return BooleanValue(o.TotalNDS); }},
    {"_ORDER_SHOWINCLUDENDS", "Показывать «в том числе НДС» (Да/Нет)",
     [](const TdvkOrder& o, Catalog&) { return BooleanValue(o.ShowIncludingNDS); }},
    {"_ORDER_NDSTAX", "Ставка НДС заказа, %",
     [](const TdvkOrder& o, Catalog&) { return RealValue(o.NDSTax); }},
    {"_ORDER_CURRENCY", "Валюта заказа",
     [](const TdvkOrder& o, Catalog& c) { return TextValue(GetCurrencyName(c, o.CurCurrency)); }},
};

const Entry<TdvkOrderSelection> kSelectionVariables[] = {
    {"_SEL_NO", "Номер выборки",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.SelNo); }},
    {"_SEL_DATE", "Дата выборки",
     [](const TdvkOrderSelection& s, Catalog&) { return DateValue(s.SelDate); }},
    {"_SEL_NAME", "Название выборки",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.Name); }},
    {"_SEL_NOTE", "Примечание к выборке",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(JoinLines(s.Notes)); }},
    {"_SEL_ORDERLIST", "Номера заказов выборки через запятую",
     [](const TdvkOrderSelection& s, Catalog&) { return TextValue(s.OrderNumbers()); }},
    {"_SEL_PRICEGROUPNO", "Номер ценовой группы выборки",
     [](const TdvkOrderSelection& s, Catalog&) { return IntegerValue(s.PriceGrpNo); }},
    {"_SEL_NDSTAX", "Ставка НДС выборки, %",
     [](const TdvkOrderSelection& s, Catalog&) { return RealValue(s.NDSTax); }},
    {"_SEL_CURRENCY", "Валюта выборки",
     [](const TdvkOrderSelection& s, Catalog& c) {
         return TextValue(GetCurrencyName(c, s.CurCurrency));
     }},
};

const Entry<TdvkConstruction> kPositionVariables[] = {
    {"_POS_NO", "Номер позиции",
     [](const TdvkConstruction& p, Catalog&) { return TextValue(p.PosNo); }},
    {"_POS_NAME", "Наименование изделия",
     [](const TdvkConstruction& p, Catalog&) { return TextValue(p.Name); }},
    {"_POS_NUMBER", "Количество изделий, шт.",
     [](const TdvkConstruction& p, Catalog&) { return IntegerValue(p.Number); }},
    {"_POS_OBJECTTYPE", "Вид изделия (0 окно, 1 дверь с порогом)",
     [](const TdvkConstruction& p, Catalog&) {
         // The object type is printed as its underlying number through uint8_t.
         return IntegerValue(static_cast<uint8_t>(p.ObjectType));
     }},
    {"_POS_NOTE", "Примечание к позиции",
     [](const TdvkConstruction& p, Catalog&) { return TextValue(JoinLines(p.Note)); }},
    {"_POS_PROFSYS", "Профильная система позиции",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetSchlSysName(c, p.ProfSys)); }},
    {"_POS_FURNSYS", "Система фурнитуры позиции",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetSystemName(c, p.FurnSys)); }},
    {"_POS_COLOR", "Цвет фурнитуры позиции",
     [](const TdvkConstruction& p, Catalog& c) { return TextValue(GetColorName(c, p.Color)); }},
};

// The catalog fields a material row or a fitting item prints of its article.
ReportValue ArticleValue(Catalog& catalog, const std::string& id, const char* field) {
    // The article field keeps the kind the catalog stores it with, through FieldReportValue, so a
    // numeric field stays a number.
    return FieldReportValue(GetArticleField(catalog, id, field, true));
}

const Entry<TdvkMatListItem> kMaterialVariables[] = {
    {"_OMS_ID", "Код артикула строки материалов",
     [](const TdvkMatListItem& r, Catalog&) { return TextValue(r.ID); }},
    {"_OMS_ARTICLE", "Артикул из каталога",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "Article"); }},
    {"_OMS_PRODARTICLE", "Артикул производителя",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle"); }},
    {"_OMS_PRODARTICLE1", "Артикул производителя 1",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle1"); }},
    {"_OMS_PRODARTICLE2", "Артикул производителя 2",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle2"); }},
    {"_OMS_PRODARTICLE3", "Артикул производителя 3",
     [](const TdvkMatListItem& r, Catalog& c) { return ArticleValue(c, r.ID, "ProdArticle3"); }},
    {"_OMS_NAME", "Наименование из каталога",
     [](const TdvkMatListItem& r, Catalog& c) {
         return TextValue(GetArticleName(c, r.ID, false));
     }},
    {"_OMS_UNIT", "Единица измерения",
     [](const TdvkMatListItem& r, Catalog& c) { return TextValue(GetArticleUnit(c, r.ID)); }},
    {"_OMS_NUMBER", "Количество",
     [](const TdvkMatListItem& r, Catalog&) { return RealValue(r.Quantity); }},
    {"_OMS_PRICE", "Цена со скидкой",
     [](const TdvkMatListItem& r, Catalog&) { return MoneyValue(r.DiscPrice); }},
    {"_OMS_COST", "Сумма", [](const TdvkMatListItem& r, Catalog&) { return MoneyValue(r.Amount); }},
};

// The chosen properties ("<slot>=<ID>" lines) whose SysProp row exists and, when printable
// only, is marked printable: their IDs, each once, in order of first choice.
std::string PropertyList(const TdvkFurnComp& comp, Catalog& catalog, bool printableOnly) {
    // The lines are joined and their CRLF breaks turned into ";" so that one token loop covers
    // every chosen property.
    const std::string joined = ReplaceText(JoinLines(comp.Properties), "\r\n", ";", false, false);
    std::string ids;
    for (int n = 1, count = TokenCount(joined, ";"); n <= count; ++n) {
        const std::string entry = GetToken(joined, n, ";", true);
        // Each entry loses its first two characters, the slot and "=", so "1=ABC" gives ABC; an
        // entry shorter than two characters is skipped.
        if (entry.size() < 2) continue;
        const std::string id = entry.substr(2);
        // FindSysProp must come first, because Printable is read from the SysProp row it found.
        if (!FindSysProp(catalog, id)) continue;
        if (printableOnly && catalog.SysProp.FieldAsInteger("Printable") != 1) continue;
        AppendToken(ids, id, ";", true);
    }
    return ids;
}

std::optional<ReportValue> SashSizeValue(const TdvkFurnComp& comp, bool width) {
    // Without a sash there is no size; nullopt lets ReportVariable fall through to the empty
    // value.
    if (!comp.Flugel) return std::nullopt;
    const SizeMm size = comp.Flugel->GetFalzSize();
    return IntegerValue(width ? size.Width : size.Height);
}

// This list holds names only. ComplectVariable answers them, so a name added here also needs its
// branch there.
const Named kComplectNames[] = {
    {"_CFCS_FALZSIZE_WIDTH", "Ширина створки по фальцу, мм"},
    {"_CFCS_FALZSIZE_HEIGHT", "Высота створки по фальцу, мм"},
    {"_CFCS_HANDLEHEIGHT", "Высота ручки, мм"},
    {"_CFCS_FURNSYS", "Система фурнитуры комплекта"},
    {"_CFCS_PROFSYS", "Профильная система комплекта"},
    {"_CFCS_FURNCOLOR", "Цвет фурнитуры комплекта"},
    {"_CFCS_COMPLECTNAME", "Печатное название комплекта"},
    {"_CFCS_PRINTABLE", "Комплект печатается (Да/Нет)"},
    {"_CFCS_PROPERTY", "Коды выбранных печатаемых свойств через «;»"},
    {"_CFCS_ALLPROPERTY", "Коды всех выбранных свойств через «;»"},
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
    // The print name and the printable flag both come from the main complect, looked up again for
    // each variable.
    if (name == "_CFCS_COMPLECTNAME")
        return TextValue(GetComplectPrintName(catalog, comp.MainComplect).PrintName);
    if (name == "_CFCS_PRINTABLE")
        return BooleanValue(GetComplectPrintName(catalog, comp.MainComplect).Printable);
    if (name == "_CFCS_PROPERTY") return TextValue(PropertyList(comp, catalog, true));
    if (name == "_CFCS_ALLPROPERTY") return TextValue(PropertyList(comp, catalog, false));
    return std::nullopt;
}

const Entry<TdvkFurnItem> kItemVariables[] = {
    {"_FCIS_ID", "Код артикула элемента",
     [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.ID); }},
    {"_FCIS_ARTICLE", "Артикул из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Article"); }},
    {"_FCIS_PRODARTICLE", "Артикул производителя",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle"); }},
    {"_FCIS_PRODARTICLE1", "Артикул производителя 1",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle1"); }},
    {"_FCIS_PRODARTICLE2", "Артикул производителя 2",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle2"); }},
    {"_FCIS_PRODARTICLE3", "Артикул производителя 3",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ProdArticle3"); }},
    {"_FCIS_NAME", "Наименование из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Name"); }},
    {"_FCIS_SHORTNAME", "Краткое наименование из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "ShortName"); }},
    {"_FCIS_GOST", "ГОСТ из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "GOST"); }},
    {"_FCIS_UNIT", "Единица измерения из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Unit"); }},
    {"_FCIS_SIDENO", "Номер стороны створки",
     [](const TdvkFurnItem& i, Catalog&) { return IntegerValue(i.SideNo); }},
    {"_FCIS_PARENTCOMPLECT", "Код комплекта, из которого взят элемент",
     [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.ParentComplect); }},
    {"_FCIS_PARENTCOMPLECT_NAME", "Название комплекта, из которого взят элемент",
     [](const TdvkFurnItem& i, Catalog& c) {
         return TextValue(GetComplectName(c, i.ParentComplect));
     }},
    {"_FCIS_LENGTH", "Длина, мм",
     [](const TdvkFurnItem& i, Catalog&) { return RealValue(i.Length); }},
    {"_FCIS_COUNT", "Количество, шт.",
     [](const TdvkFurnItem& i, Catalog&) { return IntegerValue(i.Count); }},
    {"_FCIS_HISTORY", "История подбора элемента",
     [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.History); }},
    {"_FCIS_COMMENT", "Комментарий к элементу",
     [](const TdvkFurnItem& i, Catalog&) { return TextValue(i.Comment); }},
    {"_FCIS_PRINTABLE", "Признак печати артикула из каталога",
     [](const TdvkFurnItem& i, Catalog& c) { return ArticleValue(c, i.ID, "Printable"); }},
};

std::optional<ReportValue> ItemVariable(const std::string& name, const ReportState& s,
                                        Catalog& catalog) {
    const auto& items = s.complect->Items;
    // An index out of range answers nothing, not even _FCIS_INDEX, so outside an item loop every
    // item name prints empty.
    if (s.itemIndex < 0 || s.itemIndex >= static_cast<int>(items.size())) return std::nullopt;
    if (name == kItemIndex.name) return IntegerValue(s.itemIndex);
    return Lookup(kItemVariables, name, *items[s.itemIndex], catalog);
}

// Works for any table whose rows have a name member, both entries and firm fields.
template <typename Row, size_t N>
bool InTable(const Row (&table)[N], const std::string& name) {
    for (const auto& entry : table)
        if (name == entry.name) return true;
    return false;
}

// A name of some group, whether or not that group can answer now.
bool IsReportVariable(const std::string& name) {
    // These are the groups' own names, which have no table to search.
    for (const Named& own : {kPhones, kPosOrderNo, kItemIndex})
        if (name == own.name) return true;
    for (const Named& complect : kComplectNames)
        if (name == complect.name) return true;
    return InTable(kFirmFields, name) || InTable(kOrderVariables, name) ||
           InTable(kSelectionVariables, name) || InTable(kPositionVariables, name) ||
           InTable(kMaterialVariables, name) || InTable(kItemVariables, name);
}

void Add(ReportNameGroup& group, const char* name, const char* description) {
    // The third field is the name in brackets, the form an expression takes in a template.
    group.Names.push_back({name, description, std::string("[") + name + "]"});
}

template <typename Row, size_t N>
ReportNameGroup Group(const char* title, const Row (&table)[N], std::vector<Named> own = {}) {
    ReportNameGroup group{title, {}};
    for (const Named& n : own) Add(group, n.name, n.description);
    for (const Row& row : table) Add(group, row.name, row.description);
    return group;
}

}  // namespace

// Built from the same tables ReportVariable searches, so each listed name is answered whenever its
// record is present.
std::vector<ReportNameGroup> ReportVariableGroups() {
    return {
        Group("Фирма", kFirmFields, {kPhones}),
        Group("Заказ", kOrderVariables),
        Group("Выборка", kSelectionVariables),
        Group("Позиция", kPositionVariables, {kPosOrderNo}),
        Group("Строка списка материалов", kMaterialVariables),
        Group("Комплект", kComplectNames),
        Group("Элемент комплекта", kItemVariables, {kItemIndex}),
    };
}

std::optional<ReportValue> ReportVariable(const std::string& name, const ReportState& s,
                                          const ReportFirmData& firm, Catalog& catalog) {
    // Firm data needs no state and is tried first, so its names answer in every report.
    std::optional<ReportValue> value = FirmVariable(name, firm);
    if (!value && s.order) value = Lookup(kOrderVariables, name, *s.order, catalog);
    // In a selection report the position is reached through the selection item; _POS_ORDERNO
    // returns at once because it is that item's own field.
    if (!value && s.selItem) {
        if (name == kPosOrderNo.name) return TextValue(s.selItem->OrderNo);
        if (s.position) value = Lookup(kPositionVariables, name, *s.position, catalog);
    }
    // In an order report a position answers only together with its order; a position with neither
    // an order nor a selection item is never asked.
    if (!value && s.position && s.order)
        value = Lookup(kPositionVariables, name, *s.position, catalog);
    if (!value && s.selection) value = Lookup(kSelectionVariables, name, *s.selection, catalog);
    // The material row is read only while matIndex lies inside the list: with 3 rows, only indexes
    // 0 to 2.
    if (!value && s.matList && s.matIndex >= 0 && s.matIndex < static_cast<int>(s.matList->size()))
        value = Lookup(kMaterialVariables, name, *(*s.matList)[s.matIndex], catalog);
    // Complect names are tried first, then the current item's names, and both only while a
    // complect is current.
    if (!value && s.complect) value = ComplectVariable(name, *s.complect, catalog);
    if (!value && s.complect) value = ItemVariable(name, s, catalog);
    // The engine stops at a name nobody answers; a name of ours whose record is not there
    // (a position variable outside the positions, a position whose order file is gone)
    // prints nothing instead.
    if (!value && IsReportVariable(name)) value = ReportValue();
    // nullopt is returned only for a name that no group knows.
    return value;
}

}  // namespace dvk
