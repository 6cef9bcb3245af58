#pragma once
// Counts of sub-records in the order file layout. A count is an ordinary integer written
// before its records; a negative one, or one the rest of the stream cannot hold (every record
// takes at least four bytes), is damage and throws dvk::ReadError.
#include <cstdint>

namespace dvk {

class TSpecStream;

int32_t ReadRecordCount(TSpecStream& s);

}  // namespace dvk
