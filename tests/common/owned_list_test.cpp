/*
 * Checks that FreeListObjects destroys each object of a vector of unique_ptr in index order and
 * then leaves the vector empty.
 */
#include "common/owned_list.h"

#include <gtest/gtest.h>

namespace dvk {
namespace {

// Tracked appends its id to the shared log when it is destroyed, so the log records the order of
// destruction.
struct Tracked {
    Tracked(std::vector<int>& log, int id) : log_(log), id_(id) {}
    ~Tracked() { log_.push_back(id_); }
    std::vector<int>& log_;
    int id_;
};

TEST(OwnedList, FreesObjectsInIndexOrderThenEmpties) {
    std::vector<int> freed;
    std::vector<std::unique_ptr<Tracked>> list;
    for (int id : {1, 2, 3}) list.push_back(std::make_unique<Tracked>(freed, id));
    FreeListObjects(list);
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace dvk
