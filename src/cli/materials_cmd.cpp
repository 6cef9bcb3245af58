// materials: the combined material list as the report functions build it. For an order the
// stored rows of the active positions merged by article in order of first appearance (prices
// and amounts of the first row of each article); for a selection the rows of its included
// positions, read from their order files, merged, sorted by article code and repriced under the
// selection's currency, rates and VAT. Either can then be sorted by article code or name and
// printed as JSON, as a table for a person at a terminal or as a ";"-separated sheet. An
// article missing from the catalog stops it with the catalog's message.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/catalog.h"
#include "catalog/lookup/articles.h"
#include "catalog/workspace.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "cli/text_table.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "model/catalog_lookups.h"
#include "reports/report_display.h"

namespace dvk::cli {
namespace {

using Json = nlohmann::ordered_json;

struct MaterialsOptions {
    std::string catalog;
    std::string order;
    std::string selection;
    std::string ordersDir;  // the selection's orders folder; "" for the one beside it
    std::string sort;       // "", "id" or "name"
    std::string format = "json";
};

void Sort(TdvkMatList& rows, const std::string& by, Catalog& catalog) {
    if (by == "id") {
        SortRowsByID(rows);
    } else if (by == "name") {
        CatalogLookups lookups(catalog);
        SortRowsByName(rows, lookups);
    }
}

Json RowsJson(const TdvkMatList& rows, Catalog& catalog) {
    Json out = Json::array();
    for (const auto& r : rows)
        out.push_back({{"id", r->ID},
                       {"name", GetArticleName(catalog, r->ID, false)},
                       {"unit", GetArticleUnit(catalog, r->ID)},
                       {"quantity", ShortestFloat(r->Quantity)},
                       {"price", MoneyJson(r->Price)},
                       {"amount", MoneyJson(r->Amount)}});
    return out;
}

// Quantities as short as they are exact (1,5 not 1,500), with the decimal comma of the
// program's other displays.
std::string QuantityText(float quantity) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, quantity);
    std::string out(text, written.ptr);
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// The rows and the total as a person reads them: money with two decimals and a decimal comma,
// grouped by thousands in the terminal's table but not in the sheet, where a spreadsheet must
// read the numbers back.
TextTable RowsTable(const TdvkMatList& rows, Catalog& catalog, bool group) {
    TextTable table;
    table.Headings = {"Артикул", "Наименование", "Ед. изм.", "Количество", "Цена", "Сумма"};
    table.RightAligned = {false, false, false, true, true, true};
    auto money = [group](Money m) { return FormatReportNumber(m.ToDouble(), 2, group); };
    for (const auto& r : rows)
        table.Rows.push_back({r->ID, GetArticleName(catalog, r->ID, false),
                              GetArticleUnit(catalog, r->ID), QuantityText(r->Quantity),
                              money(r->Price), money(r->Amount)});
    table.Rows.push_back({"", "Итого", "", "", "", money(ListTotal(rows))});
    return table;
}

void Print(const TdvkMatList& rows, Catalog& catalog, const std::string& format) {
    if (format == "table") {
        std::cout << AlignedText(RowsTable(rows, catalog, true));
    } else if (format == "csv") {
        std::cout << SemicolonSheet(RowsTable(rows, catalog, false));
    } else {
        PrintJson(std::cout,
                  Json{{"rows", RowsJson(rows, catalog)}, {"total", MoneyJson(ListTotal(rows))}});
    }
}

int RunMaterials(const MaterialsOptions& options) {
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(options.catalog, NoProgress(), &prompt);
    SystemClock clock;
    Workspace ws(*catalog, prompt, clock);
    TdvkMatList rows;
    if (!options.selection.empty()) {
        ws.paths.OrdersDir =
            options.ordersDir.empty() ? OrdersDirBeside(options.selection) : options.ordersDir;
        TdvkOrderSelection selection(ws);
        if (!selection.LoadFromFile(options.selection)) return 1;
        SetPricingContext(ws, selection);
        WorkspacePrices prices(ws);
        // The walk goes on past an order that does not load (its message, naming the file,
        // has been shown); a total without its positions must not pass for the selection's.
        const int shownBefore = prompt.ErrorsShown();
        selection.CollectMaterials(&rows, prices);
        if (prompt.ErrorsShown() != shownBefore) return 1;
    } else {
        TdvkOrder order(ws);
        if (!order.LoadFromFile(options.order)) return 1;
        order.CollectMaterials(rows);
    }
    Sort(rows, options.sort, *catalog);
    Print(rows, *catalog, options.format);
    return 0;
}

}  // namespace

void AddMaterialsCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<MaterialsOptions>();
    CLI::App* cmd =
        app.add_subcommand("materials", "Сводная ведомость материалов заказа или выборки");
    AddDocumentOptions(*cmd, options->catalog, options->order, options->selection,
                       options->ordersDir);
    cmd->add_option("--sort", options->sort,
                    "Порядок строк: id (по артикулу) или name (по названию)")
        ->check(CLI::IsMember({"id", "name"}));
    cmd->add_option("--format", options->format,
                    "Вид вывода: json (по умолчанию), table (таблица для терминала) или csv "
                    "(через \";\", для электронной таблицы)")
        ->check(CLI::IsMember({"json", "table", "csv"}));
    cmd->callback([&run, options] {
        if (options->order.empty() && options->selection.empty())
            throw CLI::RequiredError("--order или --selection");
        run = [options] { return RunMaterials(*options); };
    });
}

}  // namespace dvk::cli
