// Writes the seed corpus of order_reader_fuzz: the sample order in every layout generation,
// one file per generation, into the folder given as the only argument.
#include <fstream>
#include <iostream>
#include <string>

#include "support/sample_order_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: order_fuzz_seeds FOLDER\n";
        return 2;
    }
    for (const dvk::test::OrderLayout& layout : dvk::test::OrderLayouts()) {
        const std::string path = std::string(argv[1]) + "/sample-" + layout.version + ".dfo370";
        std::ofstream(path, std::ios::binary) << dvk::test::SampleOrderFile(layout);
    }
    return 0;
}
