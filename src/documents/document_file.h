#pragma once
// Saving and loading a document file (orders, selections): the whole document goes through one
// TSpecStream, so a file is written only once it is complete, and read only once it is wholly in
// memory.
//
// SaveDocumentFile writes the stream beside the target and renames it over it; any failure,
// of the writer or of the file, shows "<failure>\r\n(<reason>)" and returns false with the old
// file untouched. LoadDocumentFile reads the whole file (a file that cannot be opened throws
// dvk::Error to the caller), then the reader; a reader that throws shows the same kind of
// message and makes it return false. Both return false at once for an empty name.
#include <filesystem>
#include <functional>
#include <string>

namespace dvk {

class Prompt;
class TSpecStream;

bool SaveDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& write);
bool LoadDocumentFile(const std::filesystem::path& fileName, Prompt& prompt,
                      const std::string& failure, const std::function<void(TSpecStream&)>& read);

}  // namespace dvk
