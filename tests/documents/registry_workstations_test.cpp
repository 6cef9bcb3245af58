// Two workstations archiving the same order at the same moment, each with its own registry
// over its own store of one registry: one takes the row and moves the file, the other finds
// the row gone and moves nothing. The file ends in the archive once and is never lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalog/config/path_set.h"
#include "documents/order.h"
#include "documents/registry.h"
#include "documents/registry_store_kinds.h"

namespace dvk {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
namespace fs = std::filesystem;

// A workstation that pauses between looking a row up and acting on it, so that the other
// workstation's whole operation fits into the pause.
class SlowStore final : public RegistryStore {
public:
    explicit SlowStore(std::unique_ptr<RegistryStore> inner) : inner_(std::move(inner)) {}
    std::string Place() const override { return inner_->Place(); }
    std::vector<RegistryRecord> ReadAll() override { return inner_->ReadAll(); }
    bool IsEmpty() override { return inner_->IsEmpty(); }
    bool ChangedElsewhere() override { return inner_->ChangedElsewhere(); }
    void Transact(const std::function<void(RegistryTransaction&)>& work) override {
        inner_->Transact([&](RegistryTransaction& tx) {
            Slow slow(tx);
            work(slow);
        });
    }

private:
    class Slow final : public RegistryTransaction {
    public:
        explicit Slow(RegistryTransaction& tx) : tx_(tx) {}
        std::optional<RegistryRecord> Find(const std::string& number) override {
            auto row = tx_.Find(number);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return row;
        }
        void Insert(const RegistryRecord& row) override { tx_.Insert(row); }
        void Update(const std::string& stored, const RegistryRecord& row) override {
            tx_.Update(stored, row);
        }
        void Remove(const std::string& stored) override { tx_.Remove(stored); }
        void Clear() override { tx_.Clear(); }

    private:
        RegistryTransaction& tx_;
    };
    std::unique_ptr<RegistryStore> inner_;
};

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
    OrderRegistry slow(prompts[1], clock, paths, std::make_unique<SlowStore>(place->Open()));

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
