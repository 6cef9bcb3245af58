// The registry survives the death of the process in the middle of any operation: a child
// process registers, renames, removes and archives orders in a loop and is killed (SIGKILL)
// at random moments. After every kill the registry must open, hold every number once
// (letter case ignored), name only files that exist, and every order file the child wrote
// must still be somewhere: in the orders folder, the recycle bin or the archive.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "catalog/paths.h"
#include "common/text.h"
#include "documents/last_number.h"
#include "documents/registry_fixture.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

std::string Number(long long k) { return "W-" + std::to_string(k); }

// The child's endless work, started at order k. Every order file is written before any row
// names it; files are moved by the registry after the rows are gone.
[[noreturn]] void Work(test::RegistryFolder& folder, long long k) {
    try {
        OrderRegistry& registry = folder.Registry();
        for (;; ++k) {
            TdvkOrder order(folder.prompt, folder.clock);
            order.OrderNo = Number(k);
            const fs::path file = folder.Orders(Number(k) + ".dfo370");
            if (!order.SaveToFile(file)) _exit(2);
            if (!registry.RegisterOrder(order, file.string(), "", true)) _exit(4);
            if (k % 4 == 1) {
                order.OrderNo = Number(k) + "-R";
                if (!order.SaveToFile(file)) _exit(2);
                if (!registry.RegisterOrder(order, file.string(), Number(k), true)) _exit(4);
            }
            if (k % 3 == 2)
                registry.RemoveRegisteredOrders({Number(k - 1) + "-R", Number(k - 2)}, false, true);
            if (k % 5 == 4)
                registry.ArchiveRegisteredOrders({Number(k - 1), Number(k - 3) + "-R"}, false);
            WriteLastNumber(folder.ws.paths.OrdersDir, order.OrderNo);
        }
    } catch (...) {
        _exit(3);
    }
}

// The order index a file of the child stands for ("W-12.dfo370", "W-12.dfo", "W-12~1.dfo"),
// or -1 for any other file (a temporary file left by the kill).
long long IndexOf(const std::string& name) {
    if (!name.starts_with("W-")) return -1;
    const size_t end = name.find_first_not_of("0123456789", 2);
    if (end == 2 || end == std::string::npos) return -1;
    const std::string rest = name.substr(end);
    if (rest != ".dfo370" && rest != ".dfo" && !rest.starts_with("~")) return -1;
    return std::stoll(name.substr(2, end - 2));
}

// Checks the registry and the folders; returns where the child's next run starts.
long long CheckConsistent(test::RegistryFolder& folder) {
    folder.registry.reset();
    std::set<std::string> numbers;
    for (const RegistryRecord& row : folder.Registry().Rows()) {
        const std::string& no = row.No;
        EXPECT_TRUE(numbers.insert(UpperCase(no)).second) << "two rows for " << no;
        const std::string file = FromStoredPath(folder.ws.paths.OrdersDir, row.OrderFile);
        EXPECT_TRUE(fs::exists(file)) << "row " << no << " names a missing file " << file;
    }
    folder.registry.reset();  // no open store across the next fork

    std::map<long long, int> places;
    for (const char* dir : {"Orders", "Recycled", "Archive"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder.root.Path() / dir, ec)) {
            const long long k = IndexOf(e.path().filename().string());
            if (k >= 0) ++places[k];
        }
    }
    const long long last = places.empty() ? -1 : places.rbegin()->first;
    for (long long k = 0; k <= last; ++k)
        EXPECT_EQ(places[k], 1) << "order file " << Number(k) << " is in " << places[k]
                                << " places";
    return last + 1;
}

TEST(RegistryCrash, KilledProcessLosesNoRowConsistencyAndNoFile) {
    test::RegistryFolder folder;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(150, 900);
    long long next = 0;
    int killedAtWork = 0;
    for (int round = 0; round < 12 && !::testing::Test::HasFailure(); ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) Work(folder, next);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        const long long reached = CheckConsistent(folder);
        if (reached > next) ++killedAtWork;
        next = reached;
    }
    // The kills must have found the child at work, not only while it opened the registry.
    EXPECT_GE(killedAtWork, 4);
}

}  // namespace
}  // namespace dvk
