// registry register, list and migrate, run through the built tool: files entered into a
// registry folder as the registry window enters them, the rows printed, and a local registry
// (an older OrderLst.csv or the folder's store) moved into a PostgreSQL database of the test
// server once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/datetime.h"
#include "documents/order.h"
#include "run_cli.h"
#include "support/pg_server.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

class RegistryCliTest : public ::testing::Test {
protected:
    RegistryCliTest() {
        fs::create_directories(orders);
        fs::create_directories(registry);
    }

    // An order with this number saved under the orders folder; its registration date is fixed.
    std::string SaveOrder(const std::string& name, const std::string& number,
                          const std::string& customer = "") {
        TdvkOrder order(prompt, clock);
        order.OrderNo = number;
        order.Customer = customer;
        order.RegDate = MakeDate(2024, 5, 6);
        const fs::path file = orders / name;
        fs::create_directories(file.parent_path());
        if (!order.SaveToFile(file)) throw std::runtime_error("order not saved: " + name);
        return file.string();
    }

    CliResult Register(const std::string& reg, const std::vector<std::string>& files) {
        std::vector<std::string> args = {"registry", "register",     "--registry",
                                         reg,        "--orders-dir", orders.string()};
        args.insert(args.end(), files.begin(), files.end());
        return RunCli(args);
    }

    // The rows list prints, after checking it succeeded.
    json List(const std::string& reg) {
        const CliResult r = RunCli({"registry", "list", "--registry", reg});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(r.out)["rows"];
    }

    test::TempFolder root;
    const fs::path orders = root.Path() / "Orders";
    const fs::path registry = root.Path() / "Registry";
    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 5, 6, 9, 0, 0)};
};

// Every file is taken on its own: a number taken in another letter case, a file without a
// number and a file that is no order are refused with the registry's messages, and the run
// goes on with the next file.
TEST_F(RegistryCliTest, RegisterEntersEachFileOrSaysWhyNot) {
    struct Case {
        const char* file;
        const char* number;   // nullptr: the file holds no order at all
        const char* refusal;  // text the message holds; nullptr: registered
    } cases[] = {
        {"а-1.dfo370", "Заказ-А1", nullptr},
        {"sub/B-2.dfo370", "B-2", nullptr},
        {"other.dfo370", "заказ-а1",
         "Загружаемый заказ № заказ-а1 уже существует\r\nв реестре заказов, Вы можете только\r\n"
         "обновить данные!"},
        {"empty.dfo370", "",
         "Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера."},
        {"broken.dfo370", nullptr, "Ошибка загрузки заказа!"},
    };
    std::vector<std::string> files;
    json registered = json::array();
    for (const Case& c : cases) {
        if (c.number) {
            files.push_back(SaveOrder(c.file, c.number, "Заказчик"));
        } else {
            files.push_back((orders / c.file).string());
            std::ofstream(files.back(), std::ios::binary) << "not an order";
        }
        if (!c.refusal) registered.push_back(files.back());
    }

    const CliResult r = Register(registry.string(), files);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["registered"], registered);
    std::vector<std::string> refused;
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (!cases[i].refusal) continue;
        refused.push_back(files[i]);
        const auto it = std::find_if(out["refused"].begin(), out["refused"].end(),
                                     [&](const json& f) { return f["file"] == files[i]; });
        ASSERT_NE(it, out["refused"].end()) << files[i];
        EXPECT_THAT((*it)["message"].get<std::string>(), HasSubstr(cases[i].refusal));
    }
    EXPECT_EQ(out["refused"].size(), refused.size());

    EXPECT_EQ(List(registry.string()), json::parse(R"([
        {"No": "B-2", "RegDate": "2024-05-06", "Customer": "Заказчик", "Object": "",
         "Address": "", "Phone": "", "Cost": "0.0000", "Currency": 0,
         "OrderFile": "%SUB\\B-2.DFO370", "Note": ""},
        {"No": "Заказ-А1", "RegDate": "2024-05-06", "Customer": "Заказчик", "Object": "",
         "Address": "", "Phone": "", "Cost": "0.0000", "Currency": 0,
         "OrderFile": "%А-1.DFO370", "Note": ""}])"));

    // Only files that all go in make a run succeed.
    const CliResult again = Register(registry.string(), {SaveOrder("c.dfo370", "C-3")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(json::parse(again.out)["refused"], json::array());
}

TEST_F(RegistryCliTest, RegistryOfNeitherFormIsAUsageError) {
    const std::string missing = (root.Path() / "missing").string();
    const std::string server = "host=/nonexistent dbname=x";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"list", "--registry", missing}, "Папка реестра ["},
        {{"register", "--registry", registry.string(), "--orders-dir", missing, "a.dfo370"},
         "Папка заказов ["},
        {{"migrate", "--from", server, "--to", server}, "укажите папку реестра"},
        {{"migrate", "--from", registry.string(), "--to", registry.string()},
         "укажите строку подключения к серверу реестра"},
        // A mistyped address may hold a password: it is not repeated.
        {{"list", "--registry", "postgress://user:secret@host/db"}, "Папка реестра не найдена"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"registry"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_THAT(r.err, ::testing::Not(HasSubstr("secret")));
    }
}

// An older registry table in the folder is taken into the folder's store (and kept beside it
// as .imported), then every row, its remark too, goes to the server; the server's list is the
// folder's. A second run finds the server's registry not empty and copies nothing.
TEST_F(RegistryCliTest, MigrateCopiesAFolderIntoAnEmptyServerRegistryOnce) {
    std::ofstream(registry / "OrderLst.csv")
        << "No,RegDate,Customer,Object,Address,Phone,Cost,Currency,OrderFile,Note\n"
           "П-1,2023-12-31,\"Клиент, ООО\",Дом,\"ул. Лесная, 7\",+7 900,1234.5600,1,"
           "%П-1.DFO370,позвонить\n"
           "a-2,2024-01-02,,,,,0.0100,2,%A-2.DFO370,\n";
    ASSERT_EQ(Register(registry.string(), {SaveOrder("n.dfo370", "N-3")}).exitCode, 0);
    const json folderRows = List(registry.string());
    ASSERT_EQ(folderRows.size(), 3u);
    EXPECT_EQ(folderRows[2], json::parse(R"(
        {"No": "П-1", "RegDate": "2023-12-31", "Customer": "Клиент, ООО", "Object": "Дом",
         "Address": "ул. Лесная, 7", "Phone": "+7 900", "Cost": "1234.5600", "Currency": 1,
         "OrderFile": "%П-1.DFO370", "Note": "позвонить"})"));
    EXPECT_TRUE(fs::exists(registry / "OrderLst.csv.imported"));

    const std::string server = test::PgServer::Shared().CreateDatabase();
    const CliResult r =
        RunCli({"registry", "migrate", "--from", registry.string(), "--to", server});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"migrated": 3})"));
    EXPECT_EQ(List(server), folderRows);

    const CliResult twice =
        RunCli({"registry", "migrate", "--from", registry.string(), "--to", server});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_THAT(twice.err, HasSubstr("Реестр на сервере не пуст: 3 заказов. Перенос возможен "
                                     "только в пустой реестр."));
    EXPECT_EQ(List(server), folderRows);
}

// A server registry is used by register and list like a folder.
TEST_F(RegistryCliTest, RegisterAndListWorkOnAServerRegistry) {
    const std::string server = test::PgServer::Shared().CreateDatabase();
    const std::string first = SaveOrder("x.dfo370", "Ж-1"), second = SaveOrder("y.dfo370", "ж-1");
    const CliResult r = Register(server, {first, second});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(json::parse(r.out)["registered"], json::array({first}));
    const json rows = List(server);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["No"], "Ж-1");
    EXPECT_EQ(rows[0]["OrderFile"], "%X.DFO370");
}

}  // namespace
}  // namespace dvk
