#pragma once
// Saving and loading a document file (orders, selections): the whole document goes through one
// TSpecStream, so a file is written only once it is complete, and read only once it is wholly in
// memory.
//
// Both return whether they succeeded and report every failure the same way: they show
// "<failure>\r\n(<reason>)" with Prompt::ShowError and return false; nothing is thrown. The
// reason is the error's own text: of the file (an empty name, a file that cannot be opened,
// created or written, one longer than kDocumentFileLimit, a target a save must not replace) or
// of the writer or reader, then preceded by the file's name. A failed save leaves the old file
// untouched; a read-only file is replaced only when readOnly says so (common/file_io.h).
#include <filesystem>
#include <functional>
#include <string>

#include "common/file_io.h"

namespace dvk {

class Prompt;
class TSpecStream;

[[nodiscard]] bool SaveDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                                    const std::string& failure,
                                    const std::function<void(TSpecStream&)>& write,
                                    ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);
[[nodiscard]] bool LoadDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                                    const std::string& failure,
                                    const std::function<void(TSpecStream&)>& read);

}  // namespace dvk
