// report: a report template run over an order or a selection and written in the format the
// output file's extension names. The firm's details come from the catalog folder's settings
// file when it has one. A selection is priced under its own currency, rates and VAT, as its
// window prints it. A failure to build a material list is printed and the report still
// written, but the run counts as failed: its list lacks rows.
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "catalog/workspace.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "draw/offscreen_gui_app.h"
#include "reports/report_export.h"
#include "reports/report_provider.h"

namespace dvk::cli {
namespace {

struct ReportOptions {
    std::string catalog;
    std::string templateFile;
    std::string order;
    std::string selection;
    std::string ordersDir;  // the selection's orders folder; "" for the one beside it
    std::string out;
};

// The document publishes its pricing for the run; the context refers to the document, so it
// is taken back before the document goes.
template <typename Document>
ReportDocument PrepareWithPricing(Workspace& ws, TDM_Report& provider, Document& document,
                                  const std::string& templateFile) {
    SetPricingContext(ws, document);
    ReportDocument doc = PrepareReport(provider, &document, templateFile);
    ClearPricingContext(ws);
    return doc;
}

// Laid out over the document; nullopt when the document does not load (the load has shown
// why).
std::optional<ReportDocument> Prepare(const ReportOptions& options, Workspace& ws,
                                      TDM_Report& provider) {
    if (!options.selection.empty()) {
        ws.paths.OrdersDir =
            options.ordersDir.empty() ? OrdersDirBeside(options.selection) : options.ordersDir;
        TdvkOrderSelection selection(ws);
        if (!selection.LoadFromFile(options.selection)) return std::nullopt;
        return PrepareWithPricing(ws, provider, selection, options.templateFile);
    }
    TdvkOrder order(ws);
    if (!order.LoadFromFile(options.order)) return std::nullopt;
    return PrepareWithPricing(ws, provider, order, options.templateFile);
}

// The formats the report is written in, by the output file's extension.
std::string OutputFault(const std::string& out) {
    const std::string ext = LowerCase(std::filesystem::path(out).extension().string());
    for (const char* known : {".pdf", ".png", ".html", ".txt", ".csv", ".xlsx"})
        if (ext == known) return {};
    return "Неизвестный формат файла отчёта: " + out;
}

int RunReport(const ReportOptions& options) {
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(options.catalog, NoProgress(), &prompt);
    SystemClock clock;
    Workspace ws(*catalog, prompt, clock);
    ws.paths.CatalogDir = options.catalog;
    DeriveWorkingPaths(ws.paths);
    TDM_Report provider(ws, LoadReportFirmData(ws.paths.SettingsFile));
    OffscreenGuiApp app;
    const int shownBefore = prompt.ErrorsShown();
    const std::optional<ReportDocument> doc = Prepare(options, ws, provider);
    if (!doc) return 1;
    const std::vector<std::string> files = ExportReport(*doc, options.out);
    const nlohmann::json result = {{"files", files}, {"pages", doc->Pages.size()}};
    PrintJson(std::cout, result);
    return prompt.ErrorsShown() == shownBefore ? 0 : 1;
}

}  // namespace

void AddReportCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* cmd = app.add_subcommand("report", "Отчёт по шаблону для заказа или выборки");
    AddDocumentOptions(*cmd, options->catalog, options->order, options->selection,
                       options->ordersDir);
    cmd->add_option("--template", options->templateFile, "Файл шаблона отчёта")->required();
    cmd->add_option("--out", options->out,
                    "Файл отчёта: .pdf, .html, .txt, .csv, .xlsx или .png (по странице)")
        ->required()
        ->check(OutputFault);
    cmd->callback([&run, options] {
        if (options->order.empty() && options->selection.empty())
            throw CLI::RequiredError("--order или --selection");
        run = [options] { return RunReport(*options); };
    });
}

}  // namespace dvk::cli
