// The selection's walks over its orders. Items of one order file usually stand together, so
// a walk keeps the last order it loaded and loads again only when the file changes.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/paths.h"
#include "common/batch_prompt.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/prompt.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "model/construction.h"

namespace dvk {
namespace {

// The order of the current run of items, loaded once per run. A file that cannot be opened ends
// the walk with the file's error, so that its items do not drop out of the result unnoticed.
// A file that opens but does not load gives no order (the order's own message has been shown);
// the temporary order then still holds the previous file's positions, which must not be taken
// for this file's.
class OrderWalk {
public:
    OrderWalk(const TdvkOrderSelection& selection, Progress& progress, const char* status)
        : selection_(selection),
          progress_(progress),
          wait_(selection.GetPrompt()),
          order_(selection.GetPrompt(), selection.GetClock()) {
        progress_.SetStatus(status);
    }

    // Reports item i of the walk and stops when the user cancelled.
    void Step(int i) {
        progress_.SetValue(i, selection_.Count());
        progress_.CheckCanceled();
    }

    // The item's order; nullptr when its file did not load. changed tells whether this item
    // starts a new run.
    TdvkOrder* Load(const TdvkOrderSelectionItem& item, bool* changed = nullptr) {
        const std::string file = selection_.OrderFilePath(item).string();
        const bool isNew = !started_ || file != last_;
        if (changed) *changed = isNew;
        if (isNew) {
            started_ = true;
            last_ = file;
            CheckCanOpen(file);
            loaded_ = order_.LoadFromFile(file);
        }
        return loaded_ ? &order_ : nullptr;
    }

    void Done() { progress_.SetValue(selection_.Count(), selection_.Count()); }

private:
    const TdvkOrderSelection& selection_;
    Progress& progress_;
    WaitCursor wait_;
    TdvkOrder order_;
    std::string last_;
    bool started_ = false;
    bool loaded_ = false;
};

// A run of consecutive items naming one order file; file is the full path, or the stored
// form when it cannot be expanded (error then says why).
struct FileRun {
    int begin = 0;
    int end = 0;
    std::string file;
    std::string error;
};

std::vector<FileRun> FileRuns(const TdvkOrderSelection& selection) {
    std::vector<FileRun> runs;
    for (int i = 0; i < selection.Count(); ++i) {
        const TdvkOrderSelectionItem& item = selection.Items(i);
        FileRun next{i, i + 1, item.OrderFile, {}};
        try {
            next.file = selection.OrderFilePath(item).string();
        } catch (const Error& e) {
            next.error = e.what();
        }
        if (!runs.empty() && runs.back().file == next.file && runs.back().error == next.error)
            runs.back().end = i + 1;
        else
            runs.push_back(std::move(next));
    }
    return runs;
}

// Loads the run's file into order; false after its message.
bool LoadRun(TdvkOrder& order, const FileRun& run, Prompt& messages) {
    if (!run.error.empty()) {
        messages.ShowError(run.error);
        return false;
    }
    try {
        CheckCanOpen(run.file);
    } catch (const Error& e) {
        messages.ShowError(e.what());
        return false;
    }
    return order.LoadFromFile(run.file);
}

// Takes the values of the item's position when order still has it; true when any changed.
bool RefreshItem(TdvkOrderSelectionItem& item, const TdvkOrder& order, bool takeSelected) {
    const TdvkConstruction* p = order.FindByPosNo(item.PosNo);
    if (!p) return false;
    const auto values = [](const TdvkOrderSelectionItem& i) {
        return std::tuple(i.Selected, i.OrderNo, i.PosNo, i.Width, i.Height, i.Number, i.Name);
    };
    const auto before = values(item);
    if (takeSelected) item.Selected = p->Active;
    item.OrderNo = order.OrderNo;
    item.PosNo = p->PosNo;
    item.Width = 0;
    item.Height = 0;
    item.Number = p->Number;
    item.Name = p->Name;
    return values(item) != before;
}

}  // namespace

std::filesystem::path TdvkOrderSelection::OrderFilePath(const TdvkOrderSelectionItem& item) const {
    if (item.OrderFile.starts_with('%') && ordersDir_.empty())
        throw Error("Не задана папка заказов: файл заказа " + item.OrderFile + " не найден");
    return FromStoredPath(ordersDir_, item.OrderFile);
}

RefreshOutcome TdvkOrderSelection::Refresh(bool takeSelected, Progress& progress,
                                           BatchPrompt* batch) {
    Prompt& messages = batch ? static_cast<Prompt&>(*batch) : prompt_;
    WaitCursor wait(prompt_);
    progress.SetStatus("Обновление данных выборки");
    const std::vector<FileRun> runs = FileRuns(*this);
    const auto total = static_cast<long long>(runs.size());
    RefreshOutcome outcome;
    TdvkOrder order(messages, clock_);
    // A file that failed once fails again: its later runs are neither loaded nor reported.
    std::set<std::string> failed;
    for (long long r = 0; r < total; ++r) {
        progress.SetValue(r, total);
        if (progress.IsCanceled()) {
            outcome.canceled = true;
            return outcome;
        }
        const FileRun& run = runs[static_cast<size_t>(r)];
        if (failed.contains(run.file)) continue;
        if (batch) batch->SetSubject(run.file);
        if (!LoadRun(order, run, messages)) {
            failed.insert(run.file);
            continue;
        }
        for (int i = run.begin; i < run.end; ++i)
            if (RefreshItem(Items(i), order, takeSelected)) ++outcome.changed;
    }
    progress.SetValue(total, total);
    return outcome;
}

std::string TdvkOrderSelection::OrderNumbers(Progress& progress) const {
    OrderWalk walk(*this, progress, "Номера заказов выборки");
    std::string numbers;
    for (int i = 0; i < Count(); ++i) {
        walk.Step(i);
        bool changed = false;
        const TdvkOrder* order = walk.Load(Items(i), &changed);
        if (!changed || !order) continue;
        if (!numbers.empty()) numbers += ",";
        numbers += order->OrderNo;
    }
    walk.Done();
    return numbers;
}

void TdvkOrderSelection::CollectMaterials(TdvkMatList* list, PriceSource& prices,
                                          Progress& progress) const {
    if (!list) return;
    OrderWalk walk(*this, progress, "Сбор материалов выборки");
    for (int i = 0; i < Count(); ++i) {
        walk.Step(i);
        const TdvkOrderSelectionItem& item = Items(i);
        if (!item.Selected) continue;
        const TdvkOrder* order = walk.Load(item);
        if (const TdvkConstruction* p = order ? order->FindByPosNo(item.PosNo) : nullptr)
            p->CollectMaterials(*list, prompt_);
    }
    SortRowsByID(*list);
    RepriceList(*list, prices);
    walk.Done();
}

LoadedPosition TdvkOrderSelection::LoadPosition(const TdvkOrderSelectionItem& item) const {
    LoadedPosition result;
    if (item.OrderFile.starts_with('%') && ordersDir_.empty()) return result;
    const std::filesystem::path file = OrderFilePath(item);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return result;
    result.Order = std::make_unique<TdvkOrder>(prompt_, clock_);
    if (result.Order->LoadFromFile(file)) result.Position = result.Order->FindByPosNo(item.PosNo);
    if (!result.Position) result.Order.reset();
    return result;
}

}  // namespace dvk
