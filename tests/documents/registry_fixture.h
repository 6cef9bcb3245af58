#pragma once
// A registry in a temporary data folder (Orders, Recycled, Archive, Registry) with a
// workspace over an empty fixture catalog, and order files saved into the orders folder. The
// registry's store comes from openStore: the local store of the Registry folder unless a
// test names another.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/workspace.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_local.h"
#include "support/fixture_catalog.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

class RegistryFolder {
public:
    RegistryFolder() : ws(catalog.Get(), prompt, clock) {
        ws.paths.ServerDir = root.Str();
        ws.paths.OrdersDir = (root.Path() / "Orders").string();
        ws.paths.RecycledDir = (root.Path() / "Recycled").string();
        ws.paths.ArchiveDir = (root.Path() / "Archive").string();
        ws.paths.RegistryDir = (root.Path() / "Registry").string();
        std::filesystem::create_directories(ws.paths.OrdersDir);
    }

    OrderRegistry& Registry() {
        if (!registry) registry = std::make_unique<OrderRegistry>(ws, openStore());
        return *registry;
    }
    void Reopen() {
        registry.reset();
        Registry();
    }

    std::filesystem::path Orders(const std::string& name) const {
        return std::filesystem::path(ws.paths.OrdersDir) / name;
    }

    // An order with this number and customer saved as Orders/<name>.
    std::filesystem::path SaveOrder(const std::string& name, const std::string& number,
                                    const std::string& customer = "") {
        TdvkOrder order(prompt, clock);
        order.OrderNo = number;
        order.Customer = customer;
        const std::filesystem::path file = Orders(name);
        if (!order.SaveToFile(file)) throw std::runtime_error("order not saved");
        return file;
    }

    // "No OrderFile" of every row in number order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const RegistryRecord& r : Registry().Rows()) rows.push_back(r.No + " " + r.OrderFile);
        return rows;
    }

    TempFolder root;
    FixtureCatalog catalog;
    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
    Workspace ws;
    std::function<std::unique_ptr<RegistryStore>()> openStore = [this] {
        return std::make_unique<LocalRegistryStore>(ws.paths.RegistryDir, prompt);
    };
    std::unique_ptr<OrderRegistry> registry;
};

}  // namespace dvk::test
