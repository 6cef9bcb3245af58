/*
 * Offers the designer a list of documents to lay the template over: the order and selection
 * windows already open, the demo files shipped in a folder, and any other file the user picks.
 * RunDesignerPreview shows that list (or calls a hook instead), loads or takes the chosen
 * document, publishes its pricing context and lays the template out through the report provider.
 * It then shows the result or hands it to a hook; failures to load or lay out are reported through
 * the prompt and end the run.
 */
#include "ui/designer/designer_preview.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/child_window.h"
#include "app/dialog_buttons.h"
#include "app/file_dialogs.h"
#include "common/error.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "ui/order_form.h"
#include "ui/report_firm.h"
#include "ui/report_preview.h"
#include "ui/selection_form.h"
#include "ui/ui_services.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

// A file the user picks besides the offered ones.
std::string AskOtherFile(QWidget* parent, const AppContext& ctx, FileDialogs& dialogs) {
    // Starts in the orders folder with the order type as the default suffix; a cancelled dialog
    // gives an empty path.
    OpenRequest request;
    request.title = "Документ для просмотра";
    request.filters = SplitFilter("Заказ 370 (*.dfo370)|*.dfo370|Выборка 370 (*.dfs370)|*.dfs370");
    request.folder = QString::fromStdString(ctx.paths.OrdersDir);
    request.defaultSuffix = "dfo370";
    const OpenChoice choice = dialogs.Open(parent, request);
    return choice.files.isEmpty() ? std::string() : choice.files.front().toStdString();
}

// Loads the file, lays the template out over it and lets the document go again. The pricing
// the document publishes is taken back before the document goes.
ReportDocument LayoutOverFile(Workspace& ws, TDM_Report& provider, const std::string& file,
                              const ReportTemplate& tpl) {
    // The destructor runs on return and on any throw, so the pricing context is cleared and the
    // orders folder restored either way.
    struct Restore {
        Workspace& ws;
        std::string ordersDir;
        ~Restore() {
            ClearPricingContext(ws);
            ws.paths.OrdersDir = ordersDir;
        }
    } restore{ws, ws.paths.OrdersDir};
    if (IsSelectionFile(file)) {
        // For a selection file the orders folder is pointed beside it for the time of the load and
        // layout; Restore sets it back.
        ws.paths.OrdersDir = OrdersDirBeside(file);
        TdvkOrderSelection selection(ws);
        if (!selection.LoadFromFile(file)) throw Error("Не удалось открыть выборку " + file);
        SetPricingContext(ws, selection);
        return PrepareReport(provider, ReportSubject(&selection), tpl);
    }
    TdvkOrder order(ws);
    if (!order.LoadFromFile(file)) throw Error("Не удалось открыть заказ " + file);
    SetPricingContext(ws, order);
    return PrepareReport(provider, ReportSubject(&order), tpl);
}

ReportDocument LayoutOverOpen(Workspace& ws, TDM_Report& provider, const ReportSubject& subject,
                              const ReportTemplate& tpl) {
    // The subject holds either an open order or an open selection; the pricing context is set from
    // whichever it is.
    if (auto* const* order = std::get_if<TdvkOrder*>(&subject))
        SetPricingContext(ws, **order);
    else
        SetPricingContext(ws, *std::get<TdvkOrderSelection*>(subject));
    return PrepareReport(provider, subject, tpl);
}

}  // namespace

std::vector<PreviewEntry> PreviewEntries(const QList<ChildWindow*>& windows,
                                         const fs::path& demoFolder) {
    // Entries come in a fixed order: open windows in the given order, then demo files sorted by
    // path, then the other-file entry last.
    std::vector<PreviewEntry> entries;
    for (ChildWindow* window : windows) {
        const QString title = window->Widget()->windowTitle();
        // Only order and selection windows are offered; each entry points at the window's live
        // document and has no file.
        if (auto* order = dynamic_cast<TOrderForm*>(window))
            entries.push_back({"Заказ: " + title, ReportSubject(&order->Order()), {}});
        else if (auto* selection = dynamic_cast<TSelectionForm*>(window))
            entries.push_back({"Выборка: " + title, ReportSubject(&selection->Selection()), {}});
    }
    std::vector<fs::path> demos;
    // With the error_code overload, a folder that cannot be opened yields no demo entries instead
    // of an exception.
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(demoFolder, ec)) {
        // The extension is lowercased, so ".DFO370" counts too.
        const std::string ext = LowerCase(item.path().extension().string());
        if (ext == ".dfo370" || ext == ".dfs370") demos.push_back(item.path());
    }
    std::sort(demos.begin(), demos.end());
    for (const fs::path& file : demos) {
        const QString stem = QString::fromStdString(file.stem().string());
        const QString label =
            IsSelectionFile(file) ? "Демонстрационная выборка " : "Демонстрационный заказ ";
        entries.push_back({label + stem, std::nullopt, file.string()});
    }
    // The last entry has neither an open document nor a file; RunDesignerPreview asks for a file
    // when it is chosen.
    entries.push_back({kOtherFileEntry, std::nullopt, {}});
    return entries;
}

TDesignerPreviewDlg::TDesignerPreviewDlg(const std::vector<PreviewEntry>& entries, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
    setWindowTitle("Просмотр отчета");
    auto* label = new QLabel("&Документ для просмотра:");
    label->setBuddy(list_);
    list_->setObjectName("previewDocuments");
    list_->setAccessibleName("Документ для просмотра");
    for (const PreviewEntry& entry : entries) list_->addItem(entry.Label);
    // The first entry is preselected, and activating an item (double click or Enter) accepts the
    // dialog.
    list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(OkCancelButtons(*this));
}

// The current row, which the caller checks against the entry count.
int TDesignerPreviewDlg::Chosen() const { return list_->currentRow(); }

void RunDesignerPreview(QWidget* parent, AppContext& ctx, const QList<ChildWindow*>& windows,
                        const ReportTemplate& tpl, FileDialogs& dialogs,
                        const PreviewHooks& hooks) {
    // The provider and the pricing context need both the open workspace and the setup.
    if (!ctx.workspace || !ctx.setup) {
        ctx.prompt.ShowError(kCatalogNotOpen);
        return;
    }
    const std::vector<PreviewEntry> entries =
        PreviewEntries(windows, ctx.shippedDir / "demo-orders");
    // A choose hook replaces the dialog; a cancelled dialog gives -1.
    const int chosen = hooks.choose ? hooks.choose(entries) : [&] {
        TDesignerPreviewDlg dialog(entries, parent);
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
    }();
    // Any index outside the entries, including -1, ends the run without a message.
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return;
    const PreviewEntry& entry = entries[static_cast<size_t>(chosen)];
    std::string file = entry.File;
    // Only the other-file entry has neither an open document nor a file; if the user then cancels,
    // nothing more happens.
    if (!entry.Open && file.empty()) file = AskOtherFile(parent, ctx, dialogs);
    if (!entry.Open && file.empty()) return;
    TDM_Report provider(*ctx.workspace, ReportFirmFromSetup(*ctx.setup, ctx.paths.ConfigName));
    ReportDocument doc;
    try {
        // The wait cursor is scoped to the try block, so it is gone before an error is shown.
        WaitCursor wait(ctx.prompt);
        doc = entry.Open ? LayoutOverOpen(*ctx.workspace, provider, *entry.Open, tpl)
                         : LayoutOverFile(*ctx.workspace, provider, file, tpl);
    } catch (const Error& e) {
        ctx.prompt.ShowError(e.what());
        return;
    }
    // A show hook takes the document in place of the preview window.
    if (hooks.show)
        hooks.show(doc);
    else
        ShowReportPreview(parent, doc, QString(), ctx.prompt);
}

}  // namespace dvk
