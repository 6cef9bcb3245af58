#pragma once
// TdvkOrder: the order document. It owns its positions (in list order) and its currency
// entries, and keeps the requisites, the defaults for new positions and the pricing values
// under the names the order file gives them (documents/order_layout.h).
//
// Reading is all or nothing: a stream or file that ends early, holds damage, carries a newer
// version, or whose conversion the user declines leaves the document exactly as it was and
// is reported as not loaded, so that no later save can write a half-read document over the
// file it came from. Saving writes the whole file beside the target and renames it over it,
// so a failed save leaves the old file untouched. Messages and the conversion question go
// through the Prompt the order was made with.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/currency_item.h"
#include "common/datetime.h"
#include "common/file_io.h"
#include "common/money.h"
#include "model/construction.h"
#include "model/mat_list.h"

namespace dvk {

class Prompt;
class TSpecStream;
struct Workspace;

// The values of the order record, in file order (the positions follow them in the file and
// belong to TdvkOrder). A read fills them in a document aside and hands them over in one
// assignment. Write and ReadBody still name each value: one added here must be added to both,
// which the order round-trip test checks.
struct OrderFields {
    std::string Signature;
    std::string Version;
    int32_t HeaderInt1 = 0;
    int32_t HeaderInt2 = 0;
    DateTime Stamp1;
    DateTime Stamp2;
    int32_t HeaderInt3 = 0;
    std::string OrderNo;
    std::string AltOrderNo;
    std::string Customer;
    std::string ObjectName;
    std::string Address;
    std::string Phones;
    std::string Remark;
    DateTime RegDate;
    bool RegDateSet = true;
    std::string ProfSys;
    std::string InnerProfColor;
    std::string OuterProfColor;
    std::string FurnSys;
    std::string FurnColor;
    std::string Handle;
    int32_t FalzType = 0;
    int32_t DornType = 0;
    int32_t StulpType = 0;
    int32_t FlugelType = 0;
    int32_t PriceGrpNo = 0;
    float NDSTax = 0;  // VAT percent
    bool TotalNDS = false;
    bool ShowIncludingNDS = false;
    TdvkCurrencyList Currencies;
    int32_t CurCurrency = 0;
    std::vector<std::string> Notes;

    bool operator==(const OrderFields&) const = default;
};

class TdvkOrder : public OrderFields {
public:
    // A new order: the current signature and version, both stamps now, today's registration
    // date (set), no currencies, notes or positions.
    TdvkOrder(Prompt& prompt, const Clock& clock);
    explicit TdvkOrder(Workspace& workspace);
    ~TdvkOrder();
    TdvkOrder(const TdvkOrder&) = delete;
    TdvkOrder& operator=(const TdvkOrder&) = delete;

    int32_t Material = 0;  // set by the order window from the settings; not stored

    // The positions. Delete frees position i; Clear frees them all.
    int Count() const { return static_cast<int>(positions_.size()); }
    TdvkConstruction& Items(int i) const { return *positions_.at(i); }
    // Appends a new empty position owned by this order and returns it.
    TdvkConstruction& Add();
    void Delete(int i);
    void Clear();
    // Takes position into the list at index (0 to Count()), linked to this order; a window
    // builds a position aside and hands it over only once its dialogs confirmed it.
    TdvkConstruction& Insert(int index, std::unique_ptr<TdvkConstruction> position);
    // Frees position i and puts position in its place.
    void Replace(int i, std::unique_ptr<TdvkConstruction> position);
    // Takes position from out of the list and inserts it again at index to, counted before
    // the removal: moved downwards it lands after the position that was at to, moved upwards
    // before it.
    void Move(int from, int to);

    int CurrencyCount() const { return static_cast<int>(Currencies.size()); }
    TdvkCurrencyItem& CurrencyItems(int i) { return Currencies.at(i); }
    void ClearCurrencies() { Currencies.clear(); }

    // The first position whose number equals posNo ignoring letter case, or nullptr.
    [[nodiscard]] TdvkConstruction* FindByPosNo(const std::string& posNo) const;

    int ActiveCount() const;
    bool HasActive() const { return ActiveCount() > 0; }
    // One iteration at a time over the active positions, in list order; nullptr at the end.
    TdvkConstruction* FirstActive();
    TdvkConstruction* NextActive();

    // The active positions' costs added; VAT on it (0 unless TotalNDS); both together.
    Money Total() const;
    Money TotalVat() const;
    Money TotalWithVat() const;

    // Ascending by cp1251 byte order (case-sensitive); equal keys keep their order.
    void SortByPosNo();
    void SortByName();

    // Merges the material rows of every active position, in list order, into list.
    void CollectMaterials(TdvkMatList& list) const;

    // Writes the whole order in the current layout (the Version field is not consulted).
    void Write(TSpecStream& s) const;
    // Reads an order of any version up to the current one; an older one is converted after
    // the question "Необходимо конвертировать файл заказа! ..." and sets needConvert. A newer
    // version is refused with its warning. Throws dvk::ReadError for damage, an early end, a
    // refused version or a declined conversion; the order is then unchanged.
    void Read(TSpecStream& s, bool& needConvert);

    // Loads and saves return whether they succeeded and show their own message, which ends
    // with the reason (the file's error, or the writer's or reader's) on a line of its own;
    // they throw nothing. An empty name is a file that cannot be opened or created.
    //
    // Sets Version to the current one and writes the file. A failure shows
    // "Ошибка сохранения заказа!\r\n(<reason>)" and leaves the file on disk as it was.
    // A read-only file is replaced only when readOnly says so (the user's answer).
    [[nodiscard]] bool SaveToFile(const std::filesystem::path& fileName,
                                  ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);
    // Reads the whole file and then the order from it. A failure shows
    // "Ошибка загрузки заказа!\r\n(<reason>)" and leaves the order unchanged. needConvert tells
    // the caller to mark the order changed, so that it is saved again in the current layout.
    [[nodiscard]] bool LoadFromFile(const std::filesystem::path& fileName, bool& needConvert);
    [[nodiscard]] bool LoadFromFile(const std::filesystem::path& fileName);

    Prompt& GetPrompt() const { return prompt_; }

private:
    void ReadBody(TSpecStream& s, std::string_view version);
    void TakeContents(TdvkOrder& other);

    Prompt& prompt_;
    const Clock& clock_;
    std::vector<std::unique_ptr<TdvkConstruction>> positions_;
    size_t activeIter_ = 0;
};

}  // namespace dvk
