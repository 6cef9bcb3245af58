#pragma once
// The seeds of a fuzz target: named inputs that its replay test runs in every build and that
// its seeds program writes as the starting corpus of a fuzzing run. Every target defines
// FuzzSeeds in its *_fuzz_seeds.cpp; fuzz_replay.cpp and fuzz_seeds_main.cpp are the two mains
// around it.
#include <string>
#include <vector>

namespace dvk::test {

struct FuzzSeed {
    std::string name;  // the corpus file's name
    std::string bytes;
};

std::vector<FuzzSeed> FuzzSeeds();

// Texts as seeds named <prefix>-0, <prefix>-1 ...
inline std::vector<FuzzSeed> NumberedSeeds(const std::string& prefix,
                                           const std::vector<std::string>& texts) {
    std::vector<FuzzSeed> seeds;
    for (size_t i = 0; i < texts.size(); ++i)
        seeds.push_back({prefix + "-" + std::to_string(i), texts[i]});
    return seeds;
}

}  // namespace dvk::test
