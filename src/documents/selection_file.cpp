// Saving and loading a selection file: the whole document goes through one TSpecStream, so a
// file is written only once it is complete and read only once it is wholly in memory.
#include <exception>
#include <string>

#include "common/file_io.h"
#include "common/prompt.h"
#include "common/spec_stream.h"
#include "documents/selection.h"
#include "documents/selection_layout.h"

namespace dvk {

bool TdvkOrderSelection::SaveToFile(const std::filesystem::path& fileName) {
    if (fileName.empty()) return false;
    Version = kSelectionFileVersion;
    try {
        TSpecStream stream;
        Write(stream);
        WriteFileAtomically(fileName, stream.Bytes());
        return true;
    } catch (const std::exception& e) {
        prompt_.ShowError("Ошибка сохранения выборки!\r\n(" + std::string(e.what()) + ")");
        return false;
    }
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName, bool& needConvert) {
    needConvert = false;
    if (fileName.empty()) return false;
    TSpecStream stream(ReadWholeFile(fileName));
    stream.SetPrompt(&prompt_);
    try {
        Read(stream, needConvert);
        return true;
    } catch (const std::exception& e) {
        prompt_.ShowError("Ошибка загрузки выборки!\r\n(" + std::string(e.what()) + ")");
        return false;
    }
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName) {
    bool needConvert = false;
    return LoadFromFile(fileName, needConvert);
}

}  // namespace dvk
