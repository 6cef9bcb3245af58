// Saving and loading an order file: the whole document goes through one TSpecStream, so a
// file is written only once it is complete and read only once it is wholly in memory.
#include <exception>
#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "common/prompt.h"
#include "common/spec_stream.h"
#include "documents/order.h"
#include "documents/order_layout.h"

namespace dvk {

bool TdvkOrder::SaveToFile(const std::filesystem::path& fileName) {
    if (fileName.empty()) return false;
    Version = kCurrentFileVersion;
    try {
        TSpecStream stream;
        Write(stream);
        // A temporary file beside the target, renamed over it: a save that fails half-way
        // (a full disk, a text without a cp1251 form) leaves the old file as it was.
        WriteFileAtomically(fileName, stream.Bytes());
        return true;
    } catch (const std::exception& e) {
        prompt_.ShowError("Ошибка сохранения заказа!\r\n(" + std::string(e.what()) + ")");
        return false;
    }
}

bool TdvkOrder::LoadFromFile(const std::filesystem::path& fileName, bool& needConvert) {
    needConvert = false;
    if (fileName.empty()) return false;
    TSpecStream stream(ReadWholeFile(fileName));
    stream.SetPrompt(&prompt_);
    try {
        Read(stream, needConvert);
        return true;
    } catch (const std::exception& e) {
        prompt_.ShowError("Ошибка загрузки заказа!\r\n(" + std::string(e.what()) + ")");
        return false;
    }
}

bool TdvkOrder::LoadFromFile(const std::filesystem::path& fileName) {
    bool needConvert = false;
    return LoadFromFile(fileName, needConvert);
}

}  // namespace dvk
