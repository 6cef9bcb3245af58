// The selection record of the selection file (documents/selection_layout.h). The writer
// always produces the current layout; the reader checks the signature and the version before
// it takes anything, and takes the whole selection or nothing.
#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/prompt.h"
#include "common/value_codec.h"
#include "common/version.h"
#include "documents/selection.h"
#include "documents/selection_layout.h"
#include "model/currency_io.h"
#include "model/record_io.h"

namespace dvk {
namespace {

// The system's message for a file of another kind names the product family, not the module.
constexpr const char* kNotOurFile = "Данный файл не является файлом Kelmor Brennika!";

// Names both the file's version and the current one, so the user sees what is being converted.
std::string ConvertQuestion(const std::string& version) {
    return "Необходимо конвертировать файл выборки!\r\nЗагружаемая версия: " + version +
           "\r\nТекущая версия: " + std::string(kSelectionFileVersion);
}

std::string NewerWarning(const std::string& version) {
    return "Вы пытаетесь открыть выборку, созданную более новой версией программы, чем "
           "текущая.\r\nДанный модуль поддерживает файлы выборки\r\nверсии не старше: " +
           std::string(kSelectionFileVersion) + "!\r\nЗагружаемая версия: " + version;
}

}  // namespace

// The field order must match Read and the item layout exactly; changing one means changing all
// three.
void TdvkOrderSelectionItem::Write(TSpecStream& s) const {
    WriteBool(s, Selected);
    WriteString(s, OrderNo);
    WriteString(s, PosNo);
    WriteFloat(s, Width);
    WriteFloat(s, Height);
    WriteInt(s, Number);
    WriteString(s, Name);
    WriteString(s, OrderFile);
}

void TdvkOrderSelectionItem::Read(TSpecStream& s) {
    Selected = ReadBool(s);
    OrderNo = ReadString(s);
    PosNo = ReadString(s);
    Width = ReadFloat(s);
    Height = ReadFloat(s);
    Number = ReadInt(s);
    Name = ReadString(s);
    OrderFile = ReadString(s);
}

void TdvkOrderSelection::Write(TSpecStream& s) const {
    WriteString(s, Signature);
    // The constant is written, not Version, so every save uses the current layout whatever version
    // was loaded.
    WriteString(s, std::string(kSelectionFileVersion));
    WriteInt(s, HeaderInt1);
    WriteInt(s, HeaderInt2);
    WriteDateTime(s, Stamp1);
    WriteDateTime(s, Stamp2);
    WriteInt(s, HeaderInt3);
    WriteString(s, SelNo);
    WriteDateTime(s, SelDate);
    WriteString(s, Name);
    // The count comes before the currency records, and ReadBody sizes the list from it.
    WriteInt(s, CurrencyCount());
    for (const TdvkCurrencyItem& c : Currencies) WriteCurrencyItem(s, c);
    WriteInt(s, CurCurrency);
    WriteInt(s, PriceGrpNo);
    WriteFloat(s, NDSTax);
    WriteByte(s, static_cast<uint8_t>(RoundMode));
    WriteStrings(s, Notes);
    WriteInt(s, Count());
    for (const auto& item : items_) item->Write(s);
}

void TdvkOrderSelection::Read(TSpecStream& s, bool& needConvert) {
    needConvert = false;
    // A stream that has no prompt borrows this selection's, so messages raised while reading have
    // somewhere to go.
    if (!s.GetPrompt()) s.SetPrompt(&prompt_);
    // Read aside and taken over only when complete: a refused or damaged file leaves this
    // selection as it was, so no later save can write a half-read selection over a file.
    TdvkOrderSelection read(prompt_, clock_, ordersDir_);
    read.Signature = ReadString(s);
    // Signature is this selection's own value, set to kSelectionSignature at construction and only
    // ever replaced by a file that passed this same check.
    if (read.Signature != Signature) {
        prompt_.ShowError(kNotOurFile);
        throw ReadError("Файл не является файлом выборки");
    }
    read.Version = ReadString(s);
    bool convert = false;
    // An equal version is read directly. A version VersionOlder calls older is read after the user
    // agrees. Any other version is refused with the newer-version warning.
    if (read.Version != kSelectionFileVersion) {
        if (!VersionOlder(read.Version, kSelectionFileVersion)) {
            prompt_.ShowWarning(NewerWarning(read.Version));
            throw ReadError("Версия файла выборки " + read.Version +
                            " новее версий, которые умеет читать программа");
        }
        if (!prompt_.AskConfirm(ConvertQuestion(read.Version)))
            throw ReadError("Конвертирование файла выборки версии " + read.Version + " отменено");
        // Only recorded here: needConvert is set after the take-over, so a failure further on
        // leaves it false.
        convert = true;
    }
    read.ReadBody(s);
    // The check runs before the take-over, so a failure here also leaves this selection unchanged.
    EnsureComplete(s);
    TakeContents(read);
    needConvert = convert;
}

void TdvkOrderSelection::ReadBody(TSpecStream& s) {
    HeaderInt1 = ReadInt(s);
    HeaderInt2 = ReadInt(s);
    Stamp1 = ReadDateTime(s);
    Stamp2 = ReadDateTime(s);
    HeaderInt3 = ReadInt(s);
    SelNo = ReadString(s);
    SelDate = ReadDateTime(s);
    Name = ReadString(s);
    Currencies.resize(ReadRecordCount(s));
    for (TdvkCurrencyItem& c : Currencies) c = ReadCurrencyItem(s);
    CurCurrency = ReadInt(s);
    PriceGrpNo = ReadInt(s);
    NDSTax = ReadFloat(s);
    RoundMode = static_cast<QuantityRounding>(ReadByte(s));
    Notes = ReadStrings(s);
    const int32_t count = ReadRecordCount(s);
    // The new items belong to the aside selection until TakeContents moves them.
    for (int32_t k = 0; k < count; ++k) Add().Read(s);
}

void TdvkOrderSelection::TakeContents(TdvkOrderSelection& other) {
    // Only the SelectionFields base moves; this selection's prompt, clock and orders folder stay.
    static_cast<SelectionFields&>(*this) = std::move(static_cast<SelectionFields&>(other));
    // The old items are freed before the vector is replaced.
    Clear();
    items_ = std::move(other.items_);
    // The back-pointers still name the aside selection, which is destroyed when Read returns, so
    // they must be repointed here.
    for (auto& item : items_) item->Selection = this;
}

}  // namespace dvk
