#include "documents/document_file.h"

#include <exception>

#include "common/file_io.h"
#include "common/memory_stream.h"
#include "common/prompt.h"

namespace dvk {

bool SaveDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& write) {
    try {
        TSpecStream stream;
        write(stream);
        // A save that fails half-way (a full disk, a text without a cp1251 form) leaves the
        // old file as it was.
        WriteFileAtomically(fileName, stream.Bytes());
        return true;
    } catch (const std::exception& e) {
        prompt.ShowError(failure + "\r\n(" + e.what() + ")");
        return false;
    }
}

bool LoadDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& read) {
    try {
        TSpecStream stream(ReadWholeFile(fileName));
        stream.SetPrompt(&prompt);
        read(stream);
        return true;
    } catch (const std::exception& e) {
        prompt.ShowError(failure + "\r\n(" + e.what() + ")");
        return false;
    }
}

}  // namespace dvk
