// make_bench_data: writes the data the benchmarks expand to disk, so that the command-line
// program can be measured and compared on it:
//
//   make_bench_data --out DIR
//
// DIR/large-catalog  the large generated catalog (bench/large_catalog.h) as CSV tables;
// DIR/order-260.dfo370  the 260-position order (bench/large_order.h).
//
// Then, for example:
//   dorvani-cli expand --catalog DIR/large-catalog --order DIR/order-260.dfo370
#include <filesystem>
#include <iostream>
#include <string>

#include "common/error.h"
#include "large_catalog.h"
#include "large_order.h"
#include "support/recording_prompt.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: make_bench_data --out DIR\n";
        return 2;
    }
    try {
        const fs::path out = argv[2];
        const fs::path catalog = out / "large-catalog";
        fs::remove_all(catalog);
        fs::create_directories(catalog);
        dvk::bench::WriteLargeCatalog(catalog);
        dvk::RecordingPrompt prompt;
        const dvk::FixedClock clock{dvk::DateTime{45747.4375}};  // 31.03.2025 10:30
        const auto order = dvk::bench::MakeLargeOrder(prompt, clock);
        if (!order->SaveToFile(out / "order-260.dfo370") || !prompt.Silent()) {
            std::cerr << "the order was not written\n";
            return 1;
        }
        std::cout << catalog.string() << "\n" << (out / "order-260.dfo370").string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
