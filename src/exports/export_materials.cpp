#include "exports/export_materials.h"

#include <string>

#include "catalog/workspace.h"
#include "common/error.h"
#include "common/prompt.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"

namespace dvk {
namespace {

// Passes everything on to the user's prompt except the errors, which it keeps: the walk over
// a selection's orders shows a failed load and goes on without that order's positions, and a
// request without them must not reach the supplier.
class ErrorKeeper final : public Prompt {
public:
    explicit ErrorKeeper(Prompt& user) : user_(user) {}
    const std::string& Errors() const { return errors_; }

    void ShowWarning(const std::string& text) override { user_.ShowWarning(text); }
    void ShowError(const std::string& text) override { Keep(text); }
    void ShowInfo(const std::string& text) override { user_.ShowInfo(text); }
    void ShowErrorDetail(const std::string& text, const std::string& detail) override {
        Keep(WithDetail(text, detail));
    }
    bool AskConfirm(const std::string& text) override { return user_.AskConfirm(text); }
    bool AskOkAbort(const std::string& text) override { return user_.AskOkAbort(text); }
    int ChooseRow(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, int current) override {
        return user_.ChooseRow(caption, text, columns, rows, current);
    }
    int PickRow(const std::string& caption, const std::string& text,
                const std::vector<std::string>& columns,
                const std::vector<std::vector<std::string>>& rows) override {
        return user_.PickRow(caption, text, columns, rows);
    }
    void BeginWait() override { user_.BeginWait(); }
    void BeginSqlWait() override { user_.BeginSqlWait(); }
    void EndWait() override { user_.EndWait(); }

private:
    // The reader's message comes before the load's, which names the file: both are kept.
    void Keep(const std::string& text) {
        if (++kept_ > kKept) return;
        errors_ += (errors_.empty() ? "" : "\r\n") + text;
    }
    static constexpr int kKept = 4;
    int kept_ = 0;
    Prompt& user_;
    std::string errors_;
};

// Puts the workspace's pricing context back as it was, whatever happens.
class PricingScope {
public:
    explicit PricingScope(Workspace& ws) : ws_(ws), pricing_(ws.pricing), vat_(ws.CurOrderNDSTax) {}
    ~PricingScope() {
        ws_.pricing = pricing_;
        ws_.CurOrderNDSTax = vat_;
    }
    PricingScope(const PricingScope&) = delete;
    PricingScope& operator=(const PricingScope&) = delete;

private:
    Workspace& ws_;
    PricingContext pricing_;
    float vat_;
};

TdvkMatList SelectionMaterials(Workspace& ws, const TdvkOrderSelection& selection,
                               Progress& progress) {
    // The selection walks its orders through the prompt it was made with; a copy made with
    // the keeper lets the walk's errors be seen here without changing the selection.
    ErrorKeeper keeper(selection.GetPrompt());
    TdvkOrderSelection walker(keeper, selection.GetClock(), selection.OrdersDir());
    static_cast<SelectionFields&>(walker) = selection;
    for (int i = 0; i < selection.Count(); ++i) {
        TdvkOrderSelectionItem& item = walker.Add();
        item = selection.Items(i);
        item.Selection = &walker;
    }
    PricingScope restore(ws);
    SetPricingContext(ws, walker);
    WorkspacePrices prices(ws);
    TdvkMatList rows;
    walker.CollectMaterials(&rows, prices, progress);
    if (!keeper.Errors().empty()) throw Error(keeper.Errors());
    return rows;
}

}  // namespace

std::string SubjectNumber(const ExportXmlSubject& subject) {
    if (const auto* order = std::get_if<const TdvkOrder*>(&subject)) return (*order)->OrderNo;
    return std::get<const TdvkOrderSelection*>(subject)->SelNo;
}

TdvkMatList CollectExportMaterials(Workspace& ws, const ExportXmlSubject& subject,
                                   Progress& progress) {
    if (const auto* selection = std::get_if<const TdvkOrderSelection*>(&subject))
        return SelectionMaterials(ws, **selection, progress);
    TdvkMatList rows;
    std::get<const TdvkOrder*>(subject)->CollectMaterials(rows);
    return rows;
}

}  // namespace dvk
