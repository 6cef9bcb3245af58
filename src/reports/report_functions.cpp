/*
 * Runs a template's user function calls by name through the table kFunctions. Each entry holds a
 * name, the call text the designer inserts, a description and a lambda. The lambdas evaluate only
 * the arguments they use, through Evaluate or Texts, and hand them to the helpers here. Those
 * helpers either read catalog tables or rebuild the material list kept in ReportState.
 * ReportFunctionNames lists the same table, so what the designer offers and what runs stay in
 * step.
 */
#include "reports/report_functions.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "catalog/lookup/articles.h"
#include "catalog/lookup/currency.h"
#include "catalog/paths.h"
#include "catalog/workspace.h"
#include "common/money_words.h"
#include "common/tokens.h"
#include "documents/pricing.h"
#include "model/catalog_lookups.h"
#include "reports/report_firm_data.h"
#include "reports/report_lookups.h"
#include "reports/report_state.h"
#include "reports/report_values.h"

namespace dvk {
namespace {

// Returned by the catalog look-ups when an argument is empty, an article is not found or a field
// is unknown.
const char* const kUnknown = "???";

// The first `used` arguments evaluated in order; from the first that fails on, all are "".
std::vector<FormulaValue> Evaluate(const FormulaArgs& args, size_t used) {
    // Prefilled with empty texts, so callers may index up to used-1 without checking. Texts(args,
    // 3) on a call with one argument gives {its text, "", ""}.
    std::vector<FormulaValue> values(used, std::string());
    for (size_t i = 0; i < used && i < args.Count(); ++i) {
        try {
            values[i] = args.Value(i);
        } catch (const std::exception&) {
            // Stopping at the first failure leaves it and every later slot "", even one that would
            // have evaluated.
            break;
        }
    }
    return values;
}

std::vector<std::string> Texts(const FormulaArgs& args, size_t used) {
    std::vector<std::string> texts;
    for (const FormulaValue& v : Evaluate(args, used)) texts.push_back(FormulaToText(v));
    return texts;
}

// Splits a ";"-separated list into its tokens, counted from 1 as TokenCount and GetToken count
// them.
std::vector<std::string> Entries(const std::string& list) {
    std::vector<std::string> entries;
    for (int n = 1, count = TokenCount(list, ";"); n <= count; ++n)
        entries.push_back(GetToken(list, n, ";", true));
    return entries;
}

std::string Join(const std::vector<std::string>& entries, const std::string& separator) {
    std::string text;
    // The separator goes only between entries, and an empty entry still takes its place: {"a", "",
    // "b"} with "," gives "a,,b".
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? separator : "") + entries[i];
    return text;
}

// The list is emptied and gathered again, so that a second call does not add to the first.
void BuildMaterialList(const ReportFunctionContext& ctx, bool ofOrder, const std::string& sort) {
    ReportState& s = ctx.state;
    // An existing list object is reused, so state that other code already holds from an earlier
    // call sees the new rows.
    if (s.matList)
        s.matList->clear();
    else
        s.matList = std::make_unique<TdvkMatList>();
    try {
        // When the chosen source (order or selection) is absent, the list stays empty but is still
        // sorted and no error is shown.
        if (ofOrder && s.order) {
            s.order->CollectMaterials(*s.matList);
        } else if (!ofOrder && s.selection) {
            WorkspacePrices prices(ctx.ws);
            s.selection->CollectMaterials(s.matList.get(), prices);
        }
        // Only the exact text SORT_BY_NAME sorts by name. The argument is not upper-cased, so
        // 'sort_by_name' or an empty argument sorts by ID.
        if (sort == "SORT_BY_NAME") {
            CatalogLookups lookups(ctx.ws.catalog);
            SortRowsByName(*s.matList, lookups);
        } else {
            SortRowsByID(*s.matList);
        }
    } catch (const std::exception& e) {
        // The failure is shown and swallowed, and the report goes on with whatever rows were
        // gathered before it.
        ctx.ws.prompt.ShowError(e.what());
    }
}

void LoadLogo(const ReportFunctionContext& ctx) {
    const std::string& logo = ctx.firm.ReportLogo;
    const std::string& dir = ctx.ws.paths.CatalogDir;
    // Each of these cases returns silently: no LogoPicture object, no logo in [Report] or no
    // catalog folder.
    if (!ctx.objects.HasObject("LogoPicture") || logo.empty() || dir.empty()) return;
    // The logo name is passed to FromStoredPath with the catalog folder, behind the "%\\" prefix.
    const std::string file = FromStoredPath(dir, "%\\" + logo);
    std::error_code ec;
    // A missing file or one that is not a regular file loads nothing. LoadPicture throws when
    // LogoPicture is not a picture object.
    if (std::filesystem::is_regular_file(file, ec)) ctx.objects.LoadPicture("LogoPicture", file);
}

ReportValue MoneyInWords(const ReportFunctionContext& ctx, const FormulaValue& amount) {
    // Without an order there is no currency to name, so the result is Empty.
    if (!ctx.state.order) return {};
    double value = 0;
    try {
        value = FormulaToNumber(amount);
    } catch (const std::exception&) {
        // An amount that does not convert to a number prints as zero in words rather than failing
        // the report.
        value = 0;
    }
    TMoneyWordForms forms;
    (void)GetCurrencyWords(ctx.ws.catalog, ctx.state.order->CurCurrency, forms);
    return TextValue(MoneyByWord(forms, Money::FromDouble(value)));
}

ReportValue CatalogField(Catalog& catalog, const std::string& id, const std::string& field) {
    if (id.empty() || field.empty() || !FindArticle(catalog, id) ||
        !catalog.Articles.HasField(field))
        return TextValue(kUnknown);
    return FieldReportValue(catalog.Articles.Field(field));
}

// Per article, its fields' texts run together; a field name the catalog does not know is
// copied as it stands, which is how a template puts a dash between two fields.
ReportValue CatalogFieldList(Catalog& catalog, const std::vector<std::string>& a) {
    // a holds three texts, from Texts(a, 3). With IDs "1;2" and fields "A;-;B", where A and B are
    // known and "-" is not, article 1 gives its A, a dash, then its B. An ID that is not found
    // still adds an empty entry. An empty third argument joins with CRLF.
    if (a[0].empty() || a[1].empty()) return TextValue(kUnknown);
    const std::vector<std::string> fields = Entries(a[1]);
    std::vector<std::string> entries;
    for (const std::string& id : Entries(a[0])) {
        std::string entry;
        if (FindArticle(catalog, id))
            for (const std::string& f : fields)
                entry += catalog.Articles.HasField(f) ? catalog.Articles.FieldAsString(f) : f;
        entries.push_back(entry);
    }
    return TextValue(Join(entries, a[2].empty() ? "\r\n" : a[2]));
}

// Property fields of all the IDs together, each distinct text once.
ReportValue PropertyFieldList(Catalog& catalog, const std::vector<std::string>& a) {
    if (a[0].empty() || a[1].empty()) return TextValue(kUnknown);
    const std::vector<std::string> fields = Entries(a[1]);
    std::vector<std::string> values;
    for (const std::string& id : Entries(a[0])) {
        // Unlike CatalogFieldList, an ID that is not a number or not found adds nothing at all.
        if (!FindSysProp(catalog, id)) continue;
        for (const std::string& f : fields) {
            std::string value = catalog.SysProp.HasField(f) ? catalog.SysProp.FieldAsString(f) : f;
            // The linear search keeps the first occurrence and its order, and drops later repeats
            // across every ID and field.
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(std::move(value));
        }
    }
    return TextValue(Join(values, a[2].empty() ? "\r\n" : a[2]));
}

ReportValue ReplaceString(const std::vector<std::string>& a) {
    if (a[0].empty() || a[1].empty()) return {};
    return TextValue(ReplaceText(a[0], a[1], a[2], false, false));
}

// The fitting item of the same ID as the article; empty when FrnItem has none.
ReportValue FurnItemField(Catalog& catalog, const std::string& id, const std::string& field) {
    if (id.empty() || field.empty() || !FindArticle(catalog, id) ||
        !catalog.FrnItem.HasField(field))
        return TextValue(kUnknown);
    if (!FindFurnItem(catalog, id)) return {};
    return FieldReportValue(catalog.FrnItem.Field(field));
}

ReportValue InitMaterials(const FormulaArgs& args, const ReportFunctionContext& ctx, bool order) {
    // The sort order is the first argument's text. A call with no argument gives "", which sorts
    // by ID.
    BuildMaterialList(ctx, order, Texts(args, 1)[0]);
    return {};
}

using Call = ReportValue (*)(const FormulaArgs& args, const ReportFunctionContext& ctx);

// Each function with a call as the designer inserts it and what it gives.
const struct {
    // Stored upper-case, because ReportFunction compares it exactly with the upper-cased name of
    // the call.
    const char* name;
    // The call as inserted. ReportFunctionNames wraps it in brackets.
    const char* call;
    const char* description;
    Call value;
} kFunctions[] = {
    {"_INIT_ORDERMATLIST", "_INIT_ORDERMATLIST('')",
     "Собрать список материалов заказа ('SORT_BY_NAME' - по наименованию, иначе по коду)",
     [](const FormulaArgs& a, const ReportFunctionContext& ctx) {
         return InitMaterials(a, ctx, true);
     }},
    {"_INIT_SELMATLIST", "_INIT_SELMATLIST('')",
     "Собрать список материалов выборки ('SORT_BY_NAME' - по наименованию, иначе по коду)",
     [](const FormulaArgs& a, const ReportFunctionContext& ctx) {
         return InitMaterials(a, ctx, false);
     }},
    {"_LOADLOGO", "_LOADLOGO()", "Загрузить логотип фирмы в рисунок LogoPicture",
     [](const FormulaArgs&, const ReportFunctionContext& ctx) {
         LoadLogo(ctx);
         return ReportValue{};
     }},
    {"_MONEYBYWORD_RUS", "_MONEYBYWORD_RUS(0)", "Сумма прописью в валюте заказа",
     [](const FormulaArgs& a, const ReportFunctionContext& ctx) {
         // Evaluate keeps the argument's kind, so a number reaches MoneyInWords without passing
         // through text.
         return MoneyInWords(ctx, Evaluate(a, 1)[0]);
     }},
    {"_GETCATALOG_FIELDBYID", "_GETCATALOG_FIELDBYID('', '')",
     "Поле каталога (код артикула, имя поля)",
     [](const FormulaArgs& args, const ReportFunctionContext& ctx) {
         const auto a = Texts(args, 2);
         return CatalogField(ctx.ws.catalog, a[0], a[1]);
     }},
    {"_GETCATALOG_FIELDLISTBYID", "_GETCATALOG_FIELDLISTBYID('', '', '')",
     "Поля каталога нескольких артикулов (коды через «;», поля через «;», разделитель)",
     [](const FormulaArgs& a, const ReportFunctionContext& ctx) {
         return CatalogFieldList(ctx.ws.catalog, Texts(a, 3));
     }},
    {"_GETSYSPROP_FIELDLISTBYID", "_GETSYSPROP_FIELDLISTBYID('', '', '')",
     "Поля свойств без повторов (коды через «;», поля через «;», разделитель)",
     [](const FormulaArgs& a, const ReportFunctionContext& ctx) {
         return PropertyFieldList(ctx.ws.catalog, Texts(a, 3));
     }},
    {"_REPLACESTR", "_REPLACESTR('', '', '')", "Замена в тексте (текст, что заменить, на что)",
     [](const FormulaArgs& a, const ReportFunctionContext&) { return ReplaceString(Texts(a, 3)); }},
    {"_GETFURNITEM_FIELDBYID", "_GETFURNITEM_FIELDBYID('', '')",
     "Поле таблицы элементов фурнитуры (код артикула, имя поля)",
     [](const FormulaArgs& args, const ReportFunctionContext& ctx) {
         const auto a = Texts(args, 2);
         return FurnItemField(ctx.ws.catalog, a[0], a[1]);
     }},
};

}  // namespace

std::optional<ReportValue> ReportFunction(const std::string& name, const FormulaArgs& args,
                                          const ReportFunctionContext& ctx) {
    // The table is searched first, so the _INIT_ names it lists run their list building before the
    // fallback below can catch them.
    for (const auto& f : kFunctions)
        if (name == f.name) return f.value(args, ctx);
    // Other names holding _INIT_ are the material list's too, and do nothing.
    if (name.find("_INIT_") != std::string::npos) return ReportValue{};
    return std::nullopt;
}

std::vector<ReportName> ReportFunctionNames() {
    std::vector<ReportName> names;
    for (const auto& f : kFunctions)
        names.push_back({f.name, f.description, std::string("[") + f.call + "]"});
    return names;
}

}  // namespace dvk
