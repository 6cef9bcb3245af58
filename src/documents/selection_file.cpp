// Saving and loading a selection file (documents/document_file.h does the file work).
#include <system_error>

#include "catalog/paths.h"
#include "common/file_io.h"
#include "common/memory_stream.h"
#include "common/text.h"
#include "common/value_codec.h"
#include "documents/document_file.h"
#include "documents/selection.h"
#include "documents/selection_layout.h"

namespace dvk {

bool TdvkOrderSelection::SaveToFile(const std::filesystem::path& fileName,
                                    ReadOnlyTarget readOnly) {
    // Write writes the constant version anyway; setting Version makes the in-memory value match
    // the file that is written.
    Version = kSelectionFileVersion;
    return SaveDocumentFile(
        fileName, prompt_, "Ошибка сохранения выборки!", [this](TSpecStream& s) { Write(s); },
        readOnly);
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName, bool& needConvert) {
    // It is reset first so that a failed load never reports a conversion left over from an earlier
    // call.
    needConvert = false;
    return LoadDocumentFile(fileName, prompt_, "Ошибка загрузки выборки!",
                            [this, &needConvert](TSpecStream& s) { Read(s, needConvert); });
}

bool TdvkOrderSelection::LoadFromFile(const std::filesystem::path& fileName) {
    bool needConvert = false;
    return LoadFromFile(fileName, needConvert);
}

bool IsSelectionFile(const std::filesystem::path& file) {
    // The extension alone decides when it matches, and the file is not opened in that case.
    if (SameTextCI(file.extension().string(), kSelectionFileExtension)) return true;
    try {
        // Only the start of the file is read, sized to hold the signature value.
        TSpecStream s(ReadFileStart(file, 4 + kSelectionSignature.size()));
        return ReadString(s) == kSelectionSignature;
    } catch (const std::exception&) {
        // A file that is short or cannot be read is taken for an order file here.
        return false;  // the load that follows reports the file
    }
}

std::string OrdersDirBeside(const std::filesystem::path& selectionFile) {
    const std::filesystem::path folder =
        std::filesystem::absolute(selectionFile).lexically_normal().parent_path();
    // For /data/Sel/a.dfs370 the folder is /data/Sel and the candidate is /data/Orders, found
    // ignoring case; if that is not a directory, /data/Sel is returned.
    const std::filesystem::path orders = FindPathIgnoringCase(folder.parent_path() / "Orders");
    // The error_code overload makes a missing path answer false instead of throwing.
    std::error_code ec;
    return (std::filesystem::is_directory(orders, ec) ? orders : folder).string();
}

}  // namespace dvk
