#pragma once
// TSpecStream: the growable in-memory byte stream every document and object copy goes through.
// Reads and writes move the position; writing past the end grows the stream; Seek(0) rewinds.
// Files are read whole into a stream and written whole from one (see common/file_io.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace dvk {

class Prompt;

class TSpecStream {
public:
    TSpecStream() = default;
    explicit TSpecStream(std::string bytes) : bytes_(std::move(bytes)) {}

    void Write(const void* data, size_t count);
    // Copies up to count bytes from the position; returns how many there were.
    size_t Read(void* data, size_t count);
    void Seek(size_t position) { position_ = position > bytes_.size() ? bytes_.size() : position; }
    size_t Position() const { return position_; }
    size_t Size() const { return bytes_.size(); }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(), position_ = 0, damaged_ = false; }

    // Who hears about a damaged string while reading (the message, then reading goes on).
    // Without one the message is dropped; readers of documents always set it.
    void SetPrompt(Prompt* prompt) { prompt_ = prompt; }
    Prompt* GetPrompt() const { return prompt_; }

    // Set when a string was cut short by the end of the stream: reading went on with what was
    // there, but the whole cannot be trusted. Document loads check it (EnsureComplete).
    void MarkDamaged() { damaged_ = true; }
    bool Damaged() const { return damaged_; }

private:
    std::string bytes_;
    size_t position_ = 0;
    Prompt* prompt_ = nullptr;
    bool damaged_ = false;
};

}  // namespace dvk
