/*
 * Checks that WriteInt stores the integer 1 in a TSpecStream as the 16-byte record the codec tests
 * also expect.
 */
#include <gtest/gtest.h>

#include "common/value_codec.h"

namespace dvk {
namespace {

TEST(ValueCodec, IntegerOneHasTheStoredLayout) {
    TSpecStream s;
    WriteInt(s, 1);
    // The explicit length of 16 keeps the embedded zero bytes that the C-string constructor would
    // stop at.
    const std::string expected("\x03\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(s.Bytes(), expected);
}

}  // namespace
}  // namespace dvk
