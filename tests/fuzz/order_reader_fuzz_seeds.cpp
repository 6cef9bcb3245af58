// The seeds of order_reader_fuzz: the sample order of tests/support in every layout
// generation, one file per generation.
#include "fuzz/fuzz_seeds.h"
#include "support/sample_order_file.h"

namespace dvk::test {

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (const OrderLayout& layout : OrderLayouts())
        seeds.push_back(
            {std::string("sample-") + layout.version + ".dfo370", SampleOrderFile(layout)});
    return seeds;
}

}  // namespace dvk::test
