#pragma once
// Order files for selection and registry tests: a few positions with material rows, saved
// through the order's own writer into a temporary orders folder.
#include <filesystem>
#include <string>
#include <vector>

#include "common/datetime.h"
#include "documents/order.h"
#include "model/construction.h"
#include "model/flugel.h"
#include "model/mat_list.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

struct Row {
    std::string id;
    float quantity;
};

struct Pos {
    std::string posNo;
    std::string name;
    int32_t number = 1;
    bool active = true;
    std::vector<Row> rows = {};
};

inline void AddPosition(TdvkOrder& order, const Pos& p) {
    TdvkConstruction& c = order.Add();
    c.PosNo = p.posNo;
    c.Name = p.name;
    c.Number = p.number;
    c.Active = p.active;
    for (const Row& r : p.rows) {
        auto row = std::make_unique<TdvkMatListItem>();
        row->ID = r.id;
        row->Quantity = r.quantity;
        c.Flugel1->MatList.push_back(std::move(row));
    }
}

// The orders folder of a test with the prompt and clock documents are made with.
class OrdersFolder {
public:
    OrdersFolder() { std::filesystem::create_directories(Dir()); }

    std::string Dir() const { return (root.Path() / "Orders").string(); }
    std::filesystem::path File(const std::string& name) const {
        return root.Path() / "Orders" / name;
    }

    // Saves an order with these positions as Orders/<name>; returns the file.
    std::filesystem::path SaveOrder(const std::string& name, const std::string& orderNo,
                                    const std::vector<Pos>& positions) {
        TdvkOrder order(prompt, clock);
        order.OrderNo = orderNo;
        for (const Pos& p : positions) AddPosition(order, p);
        const std::filesystem::path file = File(name);
        if (!order.SaveToFile(file)) throw std::runtime_error("order not saved: " + name);
        return file;
    }

    TempFolder root;
    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
};

}  // namespace dvk::test
