// Saving and loading a selection file (documents/document_file.h does the file work).
#include "common/spec_stream.h"
#include "documents/document_file.h"
#include "documents/selection.h"
#include "documents/selection_layout.h"

namespace dvk {

bool TdvkOrderSelection::SaveToFile(const std::filesystem::path& fileName) {
    if (fileName.empty()) return false;
    Version = kSelectionFileVersion;
    return SaveDocumentFile(fileName, prompt_, "Ошибка сохранения выборки!",
                            [this](TSpecStream& s) { Write(s); });
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName, bool& needConvert) {
    needConvert = false;
    return LoadDocumentFile(fileName, prompt_, "Ошибка загрузки выборки!",
                            [this, &needConvert](TSpecStream& s) { Read(s, needConvert); });
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName) {
    bool needConvert = false;
    return LoadFromFile(fileName, needConvert);
}

}  // namespace dvk
