// Saving and loading an order file (documents/document_file.h does the file work).
#include "common/memory_stream.h"
#include "documents/document_file.h"
#include "documents/order.h"
#include "documents/order_layout.h"

namespace dvk {

bool TdvkOrder::SaveToFile(const std::filesystem::path& fileName, ReadOnlyTarget readOnly) {
    // Write always emits kCurrentFileVersion, so Version is set to match what the file will now
    // hold.
    Version = kCurrentFileVersion;
    return SaveDocumentFile(
        fileName, prompt_, "Ошибка сохранения заказа!", [this](TSpecStream& s) { Write(s); },
        readOnly);
}

bool TdvkOrder::LoadFromFile(const std::filesystem::path& fileName, bool& needConvert) {
    // Cleared first so that a failed load never reports a conversion left over from an earlier
    // call.
    needConvert = false;
    return LoadDocumentFile(fileName, prompt_, "Ошибка загрузки заказа!",
                            [this, &needConvert](TSpecStream& s) { Read(s, needConvert); });
}

// For callers that do not care whether the file came from an older version.
bool TdvkOrder::LoadFromFile(const std::filesystem::path& fileName) {
    bool needConvert = false;
    return LoadFromFile(fileName, needConvert);
}

}  // namespace dvk
