// Fuzz target for the order file reader, built with clang's libFuzzer when DVK_FUZZ is on;
// other builds link it with the replay main of fuzz_replay.cpp and run that as a test.
//
//   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
//       -DDVK_FUZZ=ON -DDVK_BUILD_GUI=OFF -DDVK_BUILD_BENCH=OFF     (one command)
//   cmake --build build/fuzz --target order_reader_fuzz order_reader_fuzz_seeds
//   mkdir -p build/fuzz/corpus && build/fuzz/tests/fuzz/order_reader_fuzz_seeds build/fuzz/corpus
//   build/fuzz/tests/fuzz/order_reader_fuzz -max_total_time=60 build/fuzz/corpus
//
// The seeds are the sample order of tests/documents in every layout generation. An input the
// fuzzer reports (crash-* in the working folder) is kept as a named row of a regression table
// next to the OrderDamage test in tests/documents/order_file_test.cpp.
//
// What must hold for any bytes: the reader either throws dvk::ReadError or reads an order;
// conversion is accepted so that the older layouts are explored too. An order it read is
// written in the current layout, and that is read again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "documents/order.h"
#include "support/recording_prompt.h"

namespace {

std::string Written(const dvk::TdvkOrder& order) {
    dvk::TSpecStream s;
    order.Write(s);
    return s.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dvk::RecordingPrompt prompt;
    const dvk::FixedClock clock(dvk::MakeDate(2024, 1, 1));
    dvk::TdvkOrder order(prompt, clock);
    dvk::TSpecStream in(std::string(reinterpret_cast<const char*>(data), size));
    bool needConvert = false;
    try {
        order.Read(in, needConvert);
    } catch (const dvk::ReadError&) {
        return 0;
    }
    const std::string written = Written(order);
    dvk::TdvkOrder again(prompt, clock);
    dvk::TSpecStream back(written);
    again.Read(back, needConvert);
    if (needConvert || Written(again) != written) std::abort();
    return 0;
}
