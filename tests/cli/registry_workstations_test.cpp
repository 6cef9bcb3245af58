// Two workstations entering order files into one server registry at the same moment: two
// processes of the tool, 500 files each, half of their numbers shared (some written in the
// other letter case, Cyrillic). Afterwards every number is there once and every row names a
// file of the orders folder that carries its number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog/paths.h"
#include "common/datetime.h"
#include "common/memory_stream.h"
#include "common/text.h"
#include "documents/order.h"
#include "run_cli.h"
#include "support/pg_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kPerProcess = 500;
constexpr int kShift = 250;  // the second process starts its numbers here: 250 shared

// The number of the first process's order i, and of the second's: among the shared ones every
// other is written in capitals there.
std::string Number(int process, int i) {
    const bool capitals = process == 1 && i < kPerProcess && i % 2 == 0;
    return (capitals ? "ЗАКАЗ-" : "Заказ-") + std::to_string(i);
}

TEST(RegistryWorkstations, TwoProcessesRegisteringTheSameNumbersGetEachNumberOnce) {
    test::TempFolder root;
    const fs::path orders = root.Path() / "Orders";
    fs::create_directories(orders);
    RecordingPrompt prompt;
    const FixedClock clock{MakeDate(2024, 6, 1)};

    // The files are written without waiting for the disk each time: they are the test's input.
    std::map<std::string, std::string> numberOfFile;  // file name -> number
    std::vector<std::string> args[2];
    for (int process = 0; process < 2; ++process) {
        args[process] = {"registry", "register", "--registry", "", "--orders-dir", orders.string()};
        // Both begin with the shared numbers, so that they meet on the same number at the same
        // moment rather than one finding it entered long before.
        for (int k = 0; k < kPerProcess; ++k) {
            const int i = process == 0 ? (k + kShift) % kPerProcess : kShift + k;
            TdvkOrder order(prompt, clock);
            order.OrderNo = Number(process, i);
            TSpecStream stream;
            order.Write(stream);
            const std::string name = (process == 0 ? "a" : "b") + std::to_string(i) + ".dfo370";
            std::ofstream(orders / name, std::ios::binary) << stream.Bytes();
            numberOfFile[name] = order.OrderNo;
            args[process].push_back((orders / name).string());
        }
    }

    // Both start on a database without the registry's table.
    const std::string server = test::PgServer::Shared().CreateDatabase();
    args[0][3] = args[1][3] = server;
    CliResult results[2];
    std::atomic<int> ready{0};
    const auto workstation = [&](int process) {
        ++ready;
        while (ready < 2) std::this_thread::yield();
        results[process] = RunCli(args[process]);
    };
    std::thread first(workstation, 0), second(workstation, 1);
    first.join();
    second.join();

    size_t registered = 0;
    for (const CliResult& r : results) {
        ASSERT_NE(r.exitCode, 2) << r.err;
        const json out = json::parse(r.out);
        registered += out["registered"].size();
        // Refused only for a number the other process had entered.
        for (const json& refused : out["refused"])
            EXPECT_THAT(refused["message"].get<std::string>(),
                        ::testing::HasSubstr("уже существует\r\nв реестре заказов"));
    }
    const size_t distinct = kPerProcess + kShift;
    EXPECT_EQ(registered, distinct);

    const CliResult list = RunCli({"registry", "list", "--registry", server});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const json rows = json::parse(list.out)["rows"];
    EXPECT_EQ(rows.size(), distinct);
    std::set<std::string> numbers;
    for (const json& row : rows) {
        const std::string number = row["No"];
        EXPECT_TRUE(numbers.insert(UpperCase(number)).second) << number;
        const fs::path file = FromStoredPath(orders.string(), row["OrderFile"].get<std::string>());
        ASSERT_TRUE(fs::is_regular_file(file)) << row["OrderFile"];
        EXPECT_EQ(numberOfFile[file.filename().string()], number) << file;
    }
}

}  // namespace
}  // namespace dvk
