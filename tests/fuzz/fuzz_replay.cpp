// Drives a fuzz target without libFuzzer, so that every build compiles it and the test run
// checks its promise on the target's seeds and on any files named on the command line (inputs
// a fuzzer once reported, to replay them). DVK_FUZZ_TARGET names the target in the summary.
#include <cstdint>
#include <iostream>
#include <string>

#include "common/file_io.h"
#include "fuzz/fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<dvk::test::FuzzSeed> seeds = dvk::test::FuzzSeeds();
    for (const dvk::test::FuzzSeed& seed : seeds) Run(seed.bytes);
    for (int i = 1; i < argc; ++i) Run(dvk::ReadWholeFile(argv[i]));
    std::cout << DVK_FUZZ_TARGET << ": " << seeds.size() + (argc - 1) << " inputs replayed\n";
    return 0;
}
