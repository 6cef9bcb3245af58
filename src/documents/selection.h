#pragma once
// TdvkOrderSelection: positions of several orders gathered into one document, so that their
// material is listed, printed and sent to suppliers together. An item does not copy its
// position: it names the order file (stored path form relative to the orders folder,
// catalog/paths.h), the order number and the position number, and keeps a few values for
// display and its inclusion flag. The selection has its own requisites and pricing values.
// Nothing a selection does changes its orders.
//
// Reading is all or nothing, as for orders: a file that is not a selection file (its first
// value is not the selection signature), a newer version, a declined conversion, damage or an
// early end leave the document exactly as it was and are reported as not loaded. Saving
// writes the whole file beside the target and renames it over it. Messages and questions go
// through the Prompt the selection was made with.
//
// The walks over the orders (Refresh, OrderNumbers, CollectMaterials) load each order file
// once per run of consecutive items naming it and hold the busy cursor. OrderNumbers and
// CollectMaterials report each item to a Progress and stop at its cancel with dvk::Error; an
// order file that cannot be opened ends them with dvk::Error, one that opens but fails to load
// shows the order's own message and its items are skipped. Refresh is meant for many orders:
// it steps once per order file, reports every file that fails and goes on with the next, and
// a cancel ends it quietly between two files (RefreshOutcome).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/currency_item.h"
#include "common/datetime.h"
#include "common/file_io.h"
#include "common/progress.h"
#include "model/mat_list.h"

namespace dvk {

class BatchPrompt;
class PriceSource;
class Prompt;
class TSpecStream;
class TdvkConstruction;
class TdvkOrder;
class TdvkOrderSelection;
struct Workspace;

// RoundMode: how material quantities are to be rounded. Stored and shown, never applied.
enum class QuantityRounding : uint8_t {
    None = 0,
    ToMinimalTradeQuantity = 1,  // to the minimal trade quantity of the article
};

class TdvkOrderSelectionItem {
public:
    explicit TdvkOrderSelectionItem(TdvkOrderSelection* selection = nullptr)
        : Selection(selection) {}

    bool Selected = true;  // included in lists, reports and exports
    std::string OrderNo;
    std::string PosNo;
    float Width = 0;  // outer size in mm when the item was added; 0 after a refresh
    float Height = 0;
    int32_t Number = 0;  // pieces of the position
    std::string Name;
    std::string OrderFile;                    // stored path form, base = the orders folder
    TdvkOrderSelection* Selection = nullptr;  // the owner; not stored

    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s);
};

// A position loaded from its order file. The position lives in Order, which the holder
// releases when done with it.
struct LoadedPosition {
    std::unique_ptr<TdvkOrder> Order;
    TdvkConstruction* Position = nullptr;
    explicit operator bool() const { return Position != nullptr; }
};

// The values of the selection record, in file order (the items follow them in the file and
// belong to TdvkOrderSelection). A read fills them in a selection aside and hands them over in
// one assignment. Write and ReadBody still name each value: one added here must be added to
// both, which the selection round-trip test checks.
struct SelectionFields {
    std::string Signature;
    std::string Version;
    int32_t HeaderInt1 = 0;
    int32_t HeaderInt2 = 0;
    DateTime Stamp1;
    DateTime Stamp2;
    int32_t HeaderInt3 = 0;
    std::string SelNo;
    DateTime SelDate;
    std::string Name;
    TdvkCurrencyList Currencies;
    int32_t CurCurrency = 0;
    int32_t PriceGrpNo = 0;
    float NDSTax = 0;  // VAT percent
    QuantityRounding RoundMode = QuantityRounding::None;
    std::vector<std::string> Notes;

    bool operator==(const SelectionFields&) const = default;
};

struct RefreshOutcome {
    int changed = 0;        // items that took other values
    bool canceled = false;  // the run stopped before its last order file
};

class TdvkOrderSelection : public SelectionFields {
public:
    // A new selection: the current signature and version, both stamps now, today's date,
    // rounding mode 0, no currencies, notes or items. ordersDir is the base of the items'
    // stored paths (the configuration's orders folder).
    TdvkOrderSelection(Prompt& prompt, const Clock& clock, std::string ordersDir);
    explicit TdvkOrderSelection(Workspace& workspace);
    ~TdvkOrderSelection();
    TdvkOrderSelection(const TdvkOrderSelection&) = delete;
    TdvkOrderSelection& operator=(const TdvkOrderSelection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TdvkOrderSelectionItem& Items(int i) const { return *items_.at(i); }
    // Appends a new item owned by this selection and returns it.
    TdvkOrderSelectionItem& Add();
    void Delete(int i);
    void Clear();

    int SelectedCount() const;
    bool HasSelected() const { return SelectedCount() > 0; }

    int CurrencyCount() const { return static_cast<int>(Currencies.size()); }
    TdvkCurrencyItem& CurrencyItems(int i) { return Currencies.at(i); }
    void ClearCurrencies() { Currencies.clear(); }

    // The index of the first item whose order and position numbers equal these, ignoring
    // letter case; -1 when none does.
    [[nodiscard]] int FindItem(const std::string& orderNo, const std::string& posNo) const;

    // Ascending by the cp1251 bytes of the keys (case-sensitive), the next key only on a
    // tie; items equal in every key keep their order.
    void SortByOrder();  // OrderNo, PosNo
    void SortByPos();    // PosNo, OrderNo
    void SortByName();   // Name, OrderNo, PosNo
    void SortByFile();   // OrderFile, OrderNo, PosNo

    // Rewrites every item whose position still exists from its order: its number, the
    // position's number, name and pieces, width and height 0, and with takeSelected the
    // inclusion flag from the position's own. Other items stay as they were.
    // The messages of an order file (one that cannot be opened included) go to batch under the
    // file's full name, or without batch to the selection's prompt; each failed file is
    // reported once and its items keep their values. A cancel, asked before each file, keeps
    // the values the items walked so far took and leaves the others as they were.
    RefreshOutcome Refresh(bool takeSelected, Progress& progress = NoProgress(),
                           BatchPrompt* batch = nullptr);
    // The order numbers of the items' files, comma-separated in item order, one per run of
    // consecutive items of one file (a file met again after another one counts again).
    std::string OrderNumbers(Progress& progress = NoProgress()) const;
    // Merges the rows of every included item's position (both sashes, times its pieces)
    // into list, then sorts the list by article code and reprices every row with prices.
    // Nothing happens when list is null. A price that fails throws the pricing's message.
    void CollectMaterials(TdvkMatList* list, PriceSource& prices,
                          Progress& progress = NoProgress()) const;
    // The item's position read from its order file; empty when the file does not exist, does
    // not load, or lacks the position.
    [[nodiscard]] LoadedPosition LoadPosition(const TdvkOrderSelectionItem& item) const;

    // The item's order file on this system. A stored path relative to the orders folder
    // while no orders folder is set raises dvk::Error.
    std::filesystem::path OrderFilePath(const TdvkOrderSelectionItem& item) const;
    const std::string& OrdersDir() const { return ordersDir_; }
    void SetOrdersDir(std::string ordersDir) { ordersDir_ = std::move(ordersDir); }

    // Writes the whole selection in the current layout (the Version field is not consulted).
    void Write(TSpecStream& s) const;
    // Reads a selection; a file of another kind is refused with "Данный файл не является
    // файлом Kelmor Brennika!", an older version converted after the question
    // "Необходимо конвертировать файл выборки! ..." (needConvert is then set), a newer one
    // refused with its warning. Throws dvk::ReadError when nothing was taken; the selection
    // is then unchanged.
    void Read(TSpecStream& s, bool& needConvert);

    // Loads and saves as the order's (order.h): they return whether they succeeded, show
    // their own message ending with the reason in parentheses, and throw nothing.
    //
    // Sets Version to the current one and writes the file. A failure shows
    // "Ошибка сохранения выборки!\r\n(<reason>)" and leaves the file on disk as it was.
    // A read-only file is replaced only when readOnly says so (the user's answer).
    [[nodiscard]] bool SaveToFile(const std::filesystem::path& fileName,
                                  ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);
    // Reads the whole file and then the selection from it. A failure shows
    // "Ошибка загрузки выборки!\r\n(<reason>)" and leaves the selection unchanged.
    [[nodiscard]] bool LoadFromFile(const std::filesystem::path& fileName, bool& needConvert);
    [[nodiscard]] bool LoadFromFile(const std::filesystem::path& fileName);

    Prompt& GetPrompt() const { return prompt_; }
    const Clock& GetClock() const { return clock_; }

private:
    void ReadBody(TSpecStream& s);
    void TakeContents(TdvkOrderSelection& other);
    template <typename Less>
    void SortItems(Less less);

    Prompt& prompt_;
    const Clock& clock_;
    std::string ordersDir_;
    std::vector<std::unique_ptr<TdvkOrderSelectionItem>> items_;
};

// Whether file is a selection file: its extension is ".dfs370" (any case) or it begins with the
// selection signature. Anything else is taken for an order file.
bool IsSelectionFile(const std::filesystem::path& file);

// The orders folder a selection file outside a configuration refers to: the "Orders" folder
// beside the selection's folder when there is one (the data folder's own layout), else the
// selection's folder.
std::string OrdersDirBeside(const std::filesystem::path& selectionFile);

// The selection's currency, rate list and VAT become the pricing context of the workspace,
// which keeps a link to the selection's rate list: publish again (or clear) before the
// selection goes away.
void SetPricingContext(Workspace& ws, const TdvkOrderSelection& selection);

}  // namespace dvk
