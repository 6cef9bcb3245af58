/*
 * Write copies at the position and grows the buffer when it must; Read copies what is left, up to
 * count.
 */
#include "common/memory_stream.h"

#include <cstring>

namespace dvk {

void TSpecStream::Write(const void* data, size_t count) {
    if (count == 0) return;
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, data, count);
    position_ += count;
}

size_t TSpecStream::Read(void* data, size_t count) {
    // The position never passes the size, because Seek clamps it, so at the end n is zero.
    const size_t n = position_ + count > bytes_.size() ? bytes_.size() - position_ : count;
    if (n > 0) std::memcpy(data, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

}  // namespace dvk
