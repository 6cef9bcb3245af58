// Two workstations archiving the same order at the same moment, each with its own registry
// over its own store of one registry: one takes the row and moves the file, the other finds
// the row gone and moves nothing. The file ends in the archive once and is never lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalog/config/path_set.h"
#include "documents/contended_store.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_store_kinds.h"

namespace dvk {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
namespace fs = std::filesystem;

class RegistryWorkstations : public ::testing::TestWithParam<test::StoreKind> {};

TEST_P(RegistryWorkstations, ArchivingTheSameOrderAtOnceMovesItsFileOnce) {
    constexpr int kOrders = 10;
    const auto place = GetParam().fresh();
    test::TempFolder root;
    PathSet paths;
    paths.OrdersDir = (root.Path() / "Orders").string();
    paths.ArchiveDir = (root.Path() / "Archive").string();
    fs::create_directories(paths.OrdersDir);
    const FixedClock clock{MakeDate(2024, 6, 1)};
    RecordingPrompt prompts[2];
    OrderRegistry fast(prompts[0], clock, paths, place->Open());
    // The second pauses between looking the row up and acting on it, long enough for the
    // first's whole operation.
    auto slowStore = std::make_unique<test::ContendedStore>(place->Open());
    slowStore->pauseAfterFind = std::chrono::milliseconds(20);
    OrderRegistry slow(prompts[1], clock, paths, std::move(slowStore));

    std::vector<std::string> numbers, files;
    for (int i = 0; i < kOrders; ++i) {
        TdvkOrder order(prompts[0], clock);
        order.OrderNo = "Арх-" + std::to_string(i);
        files.push_back(paths.OrdersDir + "/" + std::to_string(i) + ".dfo370");
        ASSERT_TRUE(order.SaveToFile(files.back()));
        numbers.push_back(order.OrderNo);
    }
    fast.RegisterOrderFiles(files);
    ASSERT_THAT(fast.Rows(), SizeIs(kOrders));

    // Order by order, both start archiving it at the same moment.
    std::barrier start(2);
    const auto workstation = [&](OrderRegistry& registry) {
        for (const std::string& number : numbers) {
            start.arrive_and_wait();
            registry.ArchiveRegisteredOrders({number}, false);
        }
    };
    std::thread first(workstation, std::ref(fast)), second(workstation, std::ref(slow));
    first.join();
    second.join();

    // A workstation that moved nothing says nothing: no file was missing where its row said.
    for (const RecordingPrompt& prompt : prompts)
        for (const RecordingPrompt::Event& event : prompt.events) ADD_FAILURE() << event.text;
    EXPECT_THAT(fast.Rows(), IsEmpty());
    std::vector<std::string> archived;
    for (const auto& entry : fs::directory_iterator(paths.ArchiveDir))
        archived.push_back(entry.path().filename().string());
    std::sort(archived.begin(), archived.end());
    std::vector<std::string> expected;
    for (int i = 0; i < kOrders; ++i) expected.push_back(std::to_string(i) + ".dfo");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(archived, expected);
    EXPECT_TRUE(fs::is_empty(paths.OrdersDir));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegistryWorkstations,
                         ::testing::Values(test::LocalKind(), test::PgKind()),
                         [](const auto& kind) { return kind.param.name; });

}  // namespace
}  // namespace dvk
