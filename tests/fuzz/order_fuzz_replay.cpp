// Drives the order reader's fuzz target without libFuzzer, so that every build compiles it and
// the test run checks its promise on the sample order of every layout generation and on any
// files named on the command line (inputs a fuzzer once reported, to replay them).
#include <cstdint>
#include <iostream>
#include <string>

#include "common/file_io.h"
#include "support/sample_order_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    for (const dvk::test::OrderLayout& layout : dvk::test::OrderLayouts())
        Run(dvk::test::SampleOrderFile(layout));
    for (int i = 1; i < argc; ++i) Run(dvk::ReadWholeFile(argv[i]));
    std::cout << "order_reader_fuzz: " << dvk::test::OrderLayouts().size() + (argc - 1)
              << " inputs replayed\n";
    return 0;
}
