// The order record of the order file (documents/order_layout.h). The writer always produces
// the current layout; the reader follows the version the file carries and hands it down to
// the position records.
#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/prompt.h"
#include "common/value_codec.h"
#include "common/version.h"
#include "documents/order.h"
#include "documents/order_layout.h"
#include "documents/selection_layout.h"
#include "model/currency_io.h"
#include "model/record_io.h"

namespace dvk {
namespace {

// The question asked before an older file is converted on load; it shows both versions.
std::string ConvertQuestion(const std::string& version) {
    return "Необходимо конвертировать файл заказа!\r\nЗагружаемая версия: " + version +
           "\r\nТекущая версия: " + std::string(kCurrentFileVersion);
}

// The warning shown before a file whose version is newer than kCurrentFileVersion is refused.
std::string NewerWarning(const std::string& version) {
    return "Вы пытаетесь открыть заказ, созданный более новой версией программы, чем "
           "текущая.\r\nДанный модуль технолога поддерживает файлы заказа\r\nверсии не старше: " +
           std::string(kCurrentFileVersion) + "!\r\nЗагружаемая версия: " + version;
}

}  // namespace

// Writes the order record value by value, in exactly the order ReadBody reads it back. The version
// written is always the current one, whatever Version holds, and the four default codes always
// take the place of the legacy texts. The currency count and the position count each come before
// their records.
void TdvkOrder::Write(TSpecStream& s) const {
    WriteString(s, Signature);
    WriteString(s, std::string(kCurrentFileVersion));
    WriteInt(s, HeaderInt1);
    WriteInt(s, HeaderInt2);
    WriteDateTime(s, Stamp1);
    WriteDateTime(s, Stamp2);
    WriteInt(s, HeaderInt3);
    for (const std::string* text :
         {&OrderNo, &AltOrderNo, &Customer, &ObjectName, &Address, &Phones, &Remark})
        WriteString(s, *text);
    WriteDateTime(s, RegDate);
    WriteBool(s, RegDateSet);
    for (const std::string* text :
         {&ProfSys, &InnerProfColor, &OuterProfColor, &FurnSys, &FurnColor, &Handle})
        WriteString(s, *text);
    for (int32_t code : {FalzType, DornType, StulpType, FlugelType}) WriteInt(s, code);
    WriteInt(s, PriceGrpNo);
    WriteFloat(s, NDSTax);
    WriteBool(s, TotalNDS);
    WriteBool(s, ShowIncludingNDS);
    WriteInt(s, CurrencyCount());
    for (const TdvkCurrencyItem& c : Currencies) WriteCurrencyItem(s, c);
    WriteInt(s, CurCurrency);
    WriteStrings(s, Notes);
    WriteInt(s, Count());
    for (const auto& p : positions_) p->Write(s);
}

void TdvkOrder::Read(TSpecStream& s, bool& needConvert) {
    needConvert = false;
    // The stream gets the order's prompt only when it has none, so a prompt the caller set is
    // kept.
    if (!s.GetPrompt()) s.SetPrompt(&prompt_);
    // Read aside and taken over only when complete: a refused or damaged file leaves this
    // order as it was. Codes an older file does not hold keep their present values.
    TdvkOrder read(prompt_, clock_);
    // ReadBody leaves these codes untouched for files older than kVersionDefaultCodes. Without
    // these copies, TakeContents would replace them with a fresh order's defaults.
    read.FalzType = FalzType, read.DornType = DornType;
    read.StulpType = StulpType, read.FlugelType = FlugelType;

    read.Signature = ReadString(s);
    // Order signatures are not checked, but a selection's header would pass for an older order
    // and be offered for conversion.
    if (read.Signature == kSelectionSignature)
        throw ReadError("Это файл выборки, а не заказа: откройте его как выборку");
    read.Version = ReadString(s);
    read.HeaderInt1 = ReadInt(s);
    read.HeaderInt2 = ReadInt(s);
    read.Stamp1 = ReadDateTime(s);
    read.Stamp2 = ReadDateTime(s);
    read.HeaderInt3 = ReadInt(s);

    bool convert = false;
    // A file of the current version is read straight through. A newer one is refused after a
    // warning. An older one needs the user's confirmation, and a refusal throws.
    if (read.Version != kCurrentFileVersion) {
        if (!VersionOlder(read.Version, kCurrentFileVersion)) {
            prompt_.ShowWarning(NewerWarning(read.Version));
            throw ReadError("Версия файла заказа " + read.Version +
                            " новее версий, которые умеет читать программа");
        }
        if (!prompt_.AskConfirm(ConvertQuestion(read.Version)))
            throw ReadError("Конвертирование файла заказа версии " + read.Version + " отменено");
        convert = true;
    }
    // The file's version, not the current one, decides which layout ReadBody and each position
    // record expect.
    read.ReadBody(s, read.Version);
    // This runs before TakeContents, so a failure here also leaves this order untouched.
    EnsureComplete(s);
    TakeContents(read);
    // needConvert is set only after the takeover, so a throw anywhere above leaves it false.
    needConvert = convert;
}

// Reads the remainder of the order record into this object. The version chooses between the four
// default codes and the legacy texts.
void TdvkOrder::ReadBody(TSpecStream& s, std::string_view version) {
    for (std::string* text :
         {&OrderNo, &AltOrderNo, &Customer, &ObjectName, &Address, &Phones, &Remark})
        *text = ReadString(s);
    RegDate = ReadDateTime(s);
    RegDateSet = ReadBool(s);
    for (std::string* text :
         {&ProfSys, &InnerProfColor, &OuterProfColor, &FurnSys, &FurnColor, &Handle})
        *text = ReadString(s);
    if (VersionAtLeast(version, kVersionDefaultCodes)) {
        for (int32_t* code : {&FalzType, &DornType, &StulpType, &FlugelType}) *code = ReadInt(s);
    } else {
        // The legacy texts are read and dropped only to keep the stream aligned, and the codes
        // keep their earlier values.
        for (int k = 0; k < kLegacyOrderDefaultTexts; ++k) ReadString(s);
    }
    PriceGrpNo = ReadInt(s);
    NDSTax = ReadFloat(s);
    TotalNDS = ReadBool(s);
    ShowIncludingNDS = ReadBool(s);
    // The vector is sized to the stored count and then filled in place.
    Currencies.resize(ReadRecordCount(s));
    for (TdvkCurrencyItem& c : Currencies) c = ReadCurrencyItem(s);
    CurCurrency = ReadInt(s);
    Notes = ReadStrings(s);
    const int32_t count = ReadRecordCount(s);
    // Each position is added to this order and read with the file's version.
    for (int32_t k = 0; k < count; ++k) Add().Read(s, version);
}

// Moves the OrderFields part, then the positions, out of other. Clear() runs before the read
// positions are moved in, so it cannot touch them.
void TdvkOrder::TakeContents(TdvkOrder& other) {
    static_cast<OrderFields&>(*this) = std::move(static_cast<OrderFields&>(other));
    Clear();
    positions_ = std::move(other.positions_);
    // Each moved position's back link is repointed from the order it was read into, which is the
    // local in Read that is about to be destroyed.
    for (auto& p : positions_) p->Order = this;
}

}  // namespace dvk
