#pragma once
// A long order for the benchmarks and the command-line measurements: the positions of the three
// demo orders (data/demo-orders), kRepeats times over, 13 * 20 = 260 positions numbered 001...,
// under the requisites, defaults and pricing of order 1412/25. Every position keeps its stored
// fittings choice, so `dorvani-cli expand` applies them all again over the demo catalog or over
// the large generated one (which holds the demo rows).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "common/datetime.h"
#include "common/error.h"
#include "common/memory_stream.h"
#include "common/prompt.h"
#include "documents/order.h"

namespace dvk::bench {

constexpr int kRepeats = 20;

inline std::filesystem::path DemoOrdersFolder() {
    return std::filesystem::path(DVK_SOURCE_DIR) / "data" / "demo-orders";
}

inline void LoadOrder(TdvkOrder& order, const std::filesystem::path& file) {
    if (!order.LoadFromFile(file)) throw Error("cannot load " + file.string());
}

// The long order; prompt hears any message of the loads.
inline std::unique_ptr<TdvkOrder> MakeLargeOrder(Prompt& prompt, const Clock& clock) {
    const char* files[] = {"1412_25.dfo370", "1418_25.dfo370", "1431_25.dfo370"};
    auto order = std::make_unique<TdvkOrder>(prompt, clock);
    LoadOrder(*order, DemoOrdersFolder() / files[0]);
    order->Clear();
    for (int round = 0; round < kRepeats; ++round)
        for (const char* name : files) {
            TdvkOrder source(prompt, clock);
            LoadOrder(source, DemoOrdersFolder() / name);
            for (int i = 0; i < source.Count(); ++i) {
                TSpecStream copy;
                source.Items(i).Backup(copy);
                auto pos = std::make_unique<TdvkConstruction>();
                pos->Restore(copy);
                char no[16];
                std::snprintf(no, sizeof no, "%03d", order->Count() + 1);
                pos->PosNo = no;
                order->Insert(order->Count(), std::move(pos));
            }
        }
    return order;
}

}  // namespace dvk::bench
