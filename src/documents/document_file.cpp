#include "documents/document_file.h"

#include <exception>
#include <utility>

#include "common/memory_stream.h"
#include "common/prompt.h"

namespace dvk {

bool SaveDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& write,
                      ReadOnlyTarget readOnly) {
    try {
        TSpecStream stream;
        write(stream);
        // A save that fails half-way (a full disk, a text without a cp1251 form) leaves the
        // old file as it was.
        WriteFileAtomically(fileName, stream.Bytes(), readOnly);
        return true;
    } catch (const std::exception& e) {
        prompt.ShowError(failure + "\r\n(" + e.what() + ")");
        return false;
    }
}

bool LoadDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& read) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(fileName, kDocumentFileLimit);  // its errors name the file
    } catch (const std::exception& e) {
        prompt.ShowError(failure + "\r\n(" + e.what() + ")");
        return false;
    }
    try {
        TSpecStream stream(std::move(bytes));
        stream.SetPrompt(&prompt);
        read(stream);
        return true;
    } catch (const std::exception& e) {
        // The reader's errors know nothing of the file: the message says which one it was.
        prompt.ShowError(failure + "\r\n(Файл \"" + PathText(fileName) + "\": " + e.what() + ")");
        return false;
    }
}

}  // namespace dvk
