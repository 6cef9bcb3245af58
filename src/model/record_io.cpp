/*
 * ReadRecordCount reads a count and checks it against the bytes left: 40 bytes left allow at most
 * 10 records, each taking at least four.
 */
#include "model/record_io.h"

#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/value_codec.h"

namespace dvk {

int32_t ReadRecordCount(TSpecStream& s) {
    const int32_t count = ReadInt(s);
    const size_t left = s.Size() - s.Position();
    if (count < 0 || static_cast<size_t>(count) > left / 4)
        throw ReadError("Неверное число записей в потоке данных: " + std::to_string(count));
    return count;
}

}  // namespace dvk
