// Writes the seed corpus of a fuzz target (its FuzzSeeds), one file per seed, into the folder
// given as the only argument.
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz/fuzz_seeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    for (const dvk::test::FuzzSeed& seed : dvk::test::FuzzSeeds())
        std::ofstream(std::string(argv[1]) + "/" + seed.name, std::ios::binary) << seed.bytes;
    return 0;
}
