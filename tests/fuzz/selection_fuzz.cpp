// Fuzz target for the selection file reader; built and run as order_reader_fuzz.cpp tells,
// with selection_fuzz and selection_fuzz_seeds in place of the order's two programs. Other
// builds link it with fuzz_replay.cpp and run that as a test.
//
// The seeds are the sample selection of tests/support in the current and an older version,
// and the demo selection of data/demo-orders. An input the fuzzer reports is kept as a named
// row of the refused-files table in tests/documents/selection_file_test.cpp.
//
// What must hold for any bytes: the reader either throws dvk::ReadError or reads a selection;
// conversion is accepted so that older versions are read too. A selection it read is written
// in the current layout, and that is read again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "documents/selection.h"
#include "support/recording_prompt.h"

namespace {

std::string Written(const dvk::TdvkOrderSelection& selection) {
    dvk::TSpecStream s;
    selection.Write(s);
    return s.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dvk::RecordingPrompt prompt;
    const dvk::FixedClock clock(dvk::MakeDate(2024, 1, 1));
    dvk::TdvkOrderSelection selection(prompt, clock, "/orders");
    dvk::TSpecStream in(std::string(reinterpret_cast<const char*>(data), size));
    bool needConvert = false;
    try {
        selection.Read(in, needConvert);
    } catch (const dvk::ReadError&) {
        return 0;
    }
    const std::string written = Written(selection);
    dvk::TdvkOrderSelection again(prompt, clock, "/orders");
    dvk::TSpecStream back(written);
    again.Read(back, needConvert);
    if (needConvert || Written(again) != written) std::abort();
    return 0;
}
