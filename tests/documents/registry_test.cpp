// The order registry: rows entered from orders and files, renamed after a number change,
// refreshed, removed with their files moved, cleared; numbers unique ignoring letter case in
// the store itself, also when another workstation registers the same number at the same
// moment; a row changed elsewhere never overwritten; the registry window's view kept. These
// run against every kind of store (RegistryTest); what only the local store has (an older
// registry table taken in once, its locked store file, its change signal) is LocalRegistryTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "catalog/import/store_builder.h"
#include "catalog/store/database.h"
#include "catalog/store/write_transaction.h"
#include "common/error.h"
#include "common/file_io.h"
#include "documents/contended_store.h"
#include "documents/registry_fixture.h"
#include "documents/registry_local.h"
#include "documents/registry_pg.h"
#include "model/construction.h"
#include "support/pg_server.h"
#include "support/table_files.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Kind = RecordingPrompt::Kind;
namespace fs = std::filesystem;
using test::ContendedStore;

// The kinds of store the table runs against, by the name the parameter gives.
std::function<std::unique_ptr<RegistryStore>()> StoreOfKind(const std::string& kind,
                                                            test::RegistryFolder& folder) {
    if (kind == "Local")
        return [&folder] {
            return std::make_unique<LocalRegistryStore>(folder.ws.paths.RegistryDir, folder.prompt);
        };
    if (kind == "Pg") {
        // One fresh database for the test, kept across reopenings.
        const std::string conninfo = test::PgServer::Shared().CreateDatabase();
        return [conninfo] { return OpenPgRegistryStore(conninfo, ""); };
    }
    throw std::invalid_argument("no registry store of kind " + kind);
}

class RegistryTest : public ::testing::TestWithParam<const char*>, public test::RegistryFolder {
protected:
    RegistryTest() { openStore = StoreOfKind(GetParam(), *this); }

    bool Register(const TdvkOrder& order, const fs::path& file, const std::string& last = "") {
        return Registry().RegisterOrder(order, file.string(), last, true);
    }
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root.Path() / folder, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The registry on a ContendedStore over the store of the test's kind.
    ContendedStore& Contend() {
        registry.reset();
        auto store = std::make_unique<ContendedStore>(openStore());
        ContendedStore& contended = *store;
        registry = std::make_unique<OrderRegistry>(ws, std::move(store));
        return contended;
    }
    RegistryRecord Row(const std::string& number) {
        const auto row = Registry().FindRow(number);
        if (!row) throw std::runtime_error("no row " + number);
        return *row;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, RegistryTest, ::testing::Values("Local", "Pg"));

class LocalRegistryTest : public RegistryTest {};
INSTANTIATE_TEST_SUITE_P(Local, LocalRegistryTest, ::testing::Values("Local"));

TEST_P(RegistryTest, RegisterOrderWritesTheRowFromTheOrder) {
    TdvkOrder order(prompt, clock);
    order.OrderNo = "З-1";
    order.Customer = "ООО «Окна»";
    order.Phones = "+7 900";
    order.ObjectName = "Дом";
    order.Address = "ул. Садовая, 1";
    order.RegDate = MakeDateTime(2024, 2, 1, 12, 0, 0);
    order.CurCurrency = 978;
    order.TotalNDS = true;
    order.NDSTax = 20;
    TdvkConstruction& p = order.Add();
    p.Number = 2;
    p.Price = Money::FromUnits(1501234);
    const fs::path file = Orders("sub") / "з-1.dfo370";

    prompt.answers = {false};
    EXPECT_FALSE(Registry().RegisterOrder(order, file.string(), "", false));
    EXPECT_THAT(prompt.Texts(Kind::Confirm),
                ElementsAre("Зарегистрировать заказ / обновить данные в реестре?"));
    EXPECT_THAT(Rows(), IsEmpty());

    ASSERT_TRUE(Register(order, file));
    const std::vector<RegistryRecord> rows = Registry().Rows();
    ASSERT_EQ(rows.size(), 1u);
    const RegistryRecord& r = rows[0];
    EXPECT_EQ(r.No, "З-1");
    EXPECT_EQ(r.RegDate, MakeDate(2024, 2, 1));
    EXPECT_EQ(r.Customer, "ООО «Окна»");
    EXPECT_EQ(r.Phone, "+7 900");
    EXPECT_EQ(r.Object, "Дом");
    EXPECT_EQ(r.Address, "ул. Садовая, 1");
    EXPECT_EQ(r.Cost, Money::FromUnits(3602962));  // 300.2468 + 20 % VAT
    EXPECT_EQ(r.Currency, 978);
    EXPECT_EQ(r.OrderFile, "%SUB\\З-1.DFO370");
    EXPECT_EQ(Row("з-1"), r);

    // Saved again, after the window edited the remark: the remark stays.
    ASSERT_TRUE(Registry().UpdateRowDetails(r, r.OrderFile, "позвонить"));
    order.Customer = "ИП Окна";
    ASSERT_TRUE(Register(order, file));
    EXPECT_EQ(Row("З-1").Customer, "ИП Окна");
    EXPECT_EQ(Row("З-1").Note, "позвонить");

    order.OrderNo = "  ";
    prompt.events.clear();
    EXPECT_FALSE(Register(order, file));
    EXPECT_THAT(
        prompt.Texts(Kind::Error),
        ElementsAre("Заказ не имеет номера!\r\nДля учета заказа необходимо наличие номера."));
}

TEST_P(RegistryTest, NumberChangeRenamesTheRowInsteadOfAddingOne) {
    TdvkOrder order(prompt, clock);
    order.OrderNo = "A-1";
    ASSERT_TRUE(Register(order, Orders("a.dfo370")));
    order.OrderNo = "A-2";
    ASSERT_TRUE(Register(order, Orders("a.dfo370"), "A-1"));
    EXPECT_THAT(Rows(), ElementsAre("A-2 %A.DFO370"));
    // Only the letter case changed: the same row takes the new spelling.
    order.OrderNo = "a-2";
    ASSERT_TRUE(Register(order, Orders("a.dfo370"), "A-2"));
    EXPECT_THAT(Rows(), ElementsAre("a-2 %A.DFO370"));
    // A previous number that was never registered: the order is simply entered.
    order.OrderNo = "A-3";
    ASSERT_TRUE(Register(order, Orders("a3.dfo370"), "Z-9"));
    EXPECT_THAT(Rows(), ElementsAre("a-2 %A.DFO370", "A-3 %A3.DFO370"));
    EXPECT_TRUE(prompt.Silent());

    // Renaming onto a number another row has would merge two orders: refused, nothing changed.
    order.OrderNo = "a-3";
    EXPECT_FALSE(Register(order, Orders("a.dfo370"), "a-2"));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre("Заказ с номером a-3 был зарегистрирован 15.03.2024!\r\n"
                            "Укажите другой номер заказа."));
    EXPECT_THAT(Rows(), ElementsAre("a-2 %A.DFO370", "A-3 %A3.DFO370"));
}

TEST_P(RegistryTest, LongNumbersAreRegisteredAndFoundByTheirFirstThirtyCharacters) {
    TdvkOrder order(prompt, clock);
    order.OrderNo = std::string(30, 'N') + "-1234";
    ASSERT_TRUE(Register(order, Orders("n.dfo370")));
    ASSERT_TRUE(Register(order, Orders("n.dfo370")));  // saved again: the same row
    EXPECT_THAT(Rows(), ElementsAre(std::string(30, 'N') + " %N.DFO370"));
    EXPECT_TRUE(Registry().FindRegisteredNumber(order.OrderNo));
}

// The store itself refuses a second number that differs only in letter case, whoever writes
// the row; different letters that look alike are different numbers.
TEST_P(RegistryTest, NumbersAreUniqueIgnoringCaseInTheStoreItself) {
    struct Case {
        const char* first;
        const char* second;
        bool unique;
    };
    const Case cases[] = {
        {"а-1", "А-1", false},  // Cyrillic a
        {"ab-1", "AB-1", false},
        {"ёлка", "ЁЛКА", false},
        {"а-2", "a-2", true},  // Cyrillic a, Latin a
    };
    RegistryStore& store = Registry().Store();
    const auto insert = [&store](const char* number) {
        RegistryRecord row;
        row.No = number;
        row.RegDate = MakeDate(2024, 1, 2);
        store.Transact([&](RegistryTransaction& tx) { tx.Insert(row); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        insert(c.first);
        if (c.unique) {
            EXPECT_NO_THROW(insert(c.second));
        } else {
            EXPECT_THROW(insert(c.second), DuplicateNumberError);
            const auto found = Registry().FindRegisteredNumber(c.second);
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, MakeDate(2024, 1, 2));
        }
    }
    EXPECT_EQ(Registry().Rows().size(), 5u);
    EXPECT_FALSE(Registry().FindRegisteredNumber("б-1"));

    // Renaming a row onto another row's number, in other letters' case, is refused as well,
    // and the transaction leaves nothing of its work.
    EXPECT_THROW(store.Transact([](RegistryTransaction& tx) {
        tx.Remove("а-2");
        RegistryRecord row = *tx.Find("ab-1");
        row.No = "ЁЛКА";
        tx.Update("ab-1", row);
    }),
                 DuplicateNumberError);
    EXPECT_TRUE(Registry().FindRegisteredNumber("AB-1"));
    EXPECT_TRUE(Registry().FindRegisteredNumber("а-2"));
}

TEST_P(RegistryTest, RegisteringFilesRefusesTakenNumbersAndFilesWithoutNumber) {
    const auto a = SaveOrder("a.dfo370", "N-1");
    const auto b = SaveOrder("b.dfo370", "n-1");
    const auto c = SaveOrder("c.dfo370", "");
    const auto d = SaveOrder("d.dfo370", "N-2");
    Registry().RegisterOrderFiles({a.string(), b.string(), c.string(), d.string()});
    EXPECT_THAT(Rows(), ElementsAre("N-1 %A.DFO370", "N-2 %D.DFO370"));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre("Загружаемый заказ № n-1 уже существует\r\nв реестре заказов, Вы "
                            "можете только\r\nобновить данные!",
                            "Загружаемый заказ не имеет номера!\r\nДля учета заказа необходимо "
                            "наличие номера."));
    EXPECT_EQ(prompt.waitDepth, 0);
    EXPECT_GT(prompt.waitCalls, 0);
}

TEST_P(RegistryTest, RemovingMarkedRowsMovesTheFilesThatExist) {
    std::vector<std::string> files;
    for (const char* n : {"R-1", "R-2", "R-3"})
        files.push_back(SaveOrder(std::string(n) + ".dfo370", n).string());
    Registry().RegisterOrderFiles(files);
    fs::remove(files[1]);

    prompt.answers = {false};
    EXPECT_FALSE(Registry().RemoveRegisteredOrders({"R-1", "R-2", "R-3"}, true, true));
    EXPECT_EQ(Rows().size(), 3u);

    prompt.events.clear();
    ASSERT_TRUE(Registry().RemoveRegisteredOrders({"R-3", "R-2", "r-1"}, true, true));
    EXPECT_THAT(prompt.Texts(Kind::Confirm), ElementsAre("Удалить заказ?"));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_THAT(Files("Recycled"), ElementsAre("R-1.dfo", "R-3.dfo"));
    EXPECT_THAT(Files("Orders"), IsEmpty());
    EXPECT_THAT(prompt.Texts(Kind::Warning),
                ElementsAre("Заказ не был помещен в мусорку,\r\nт.к. не найден соответствующий "
                            "ему файл:\r\n" +
                            Orders("R-2.DFO370").string() + "."));

    // Without the recycle bin the rows go and the files stay.
    const auto kept = SaveOrder("k.dfo370", "K-1");
    Registry().RegisterOrderFiles({kept.string()});
    ASSERT_TRUE(Registry().RemoveRegisteredOrders({"K-1"}, false, false));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(Registry().RemoveRegisteredOrders({"K-1"}, false, false));  // nothing left
}

// Another program holding the store's write lock past the wait: the operations fail as a
// whole, every row stays, and no file leaves the orders folder.
TEST_P(LocalRegistryTest, ALockedStoreChangesNoRowAndMovesNoFile) {
    const auto a = SaveOrder("a.dfo370", "L-1");
    Registry().RegisterOrderFiles({a.string()});
    const auto b = SaveOrder("b.dfo370", "L-2");
    const auto c = SaveOrder("c.dfo370", "L-3");
    auto other =
        Database::OpenStoreFile(dynamic_cast<LocalRegistryStore&>(Registry().Store()).StoreFile());
    {
        WriteTransaction hold(*other);
        prompt.answers = {false};  // Abort after the first failure
        Registry().RegisterOrderFiles({b.string(), c.string()});
        EXPECT_FALSE(Registry().RemoveRegisteredOrders({"L-1"}, false, true));
    }
    ASSERT_EQ(prompt.events.size(), 2u);
    EXPECT_EQ(prompt.events[0].kind, Kind::OkAbort);
    EXPECT_THAT(prompt.events[0].text, StartsWith("Ошибка добавления заказа в реестр!\r\n("));
    EXPECT_THAT(prompt.events[0].text, ::testing::EndsWith(")\r\n\r\nПродолжать регистрацию?"));
    EXPECT_EQ(prompt.events[1].kind, Kind::Error);
    EXPECT_THAT(prompt.events[1].text, StartsWith("Ошибка удаления из реестра!\r\n("));
    EXPECT_THAT(Rows(), ElementsAre("L-1 %A.DFO370"));
    EXPECT_THAT(Files("Orders"), ElementsAre("a.dfo370", "b.dfo370", "c.dfo370"));
    EXPECT_THAT(Files("Recycled"), IsEmpty());

    // Once the lock is gone the same operations go through.
    Registry().RegisterOrderFiles({b.string()});
    EXPECT_TRUE(Registry().RemoveRegisteredOrders({"L-1"}, false, true));
    EXPECT_THAT(Rows(), ElementsAre("L-2 %B.DFO370"));
    EXPECT_THAT(Files("Recycled"), ElementsAre("a.dfo"));
}

TEST_P(RegistryTest, ArchivedFileGetsTheNextFreeName) {
    fs::create_directories(root.Path() / "Archive");
    std::ofstream(root.Path() / "Archive" / "12_3.dfo") << "older";
    const auto file = SaveOrder("12.3.dfo370", "12.3");
    Registry().RegisterOrderFiles({file.string()});
    prompt.answers = {true};
    ASSERT_TRUE(Registry().ArchiveRegisteredOrders({"12.3"}, true));
    EXPECT_THAT(prompt.Texts(Kind::Confirm),
                ElementsAre("Поместить заказ в архив и удалить его из реестра?"));
    EXPECT_THAT(Files("Archive"), ElementsAre("12_3.dfo", "12_3~1.dfo"));
    EXPECT_EQ(ReadWholeFile(root.Path() / "Archive" / "12_3.dfo"), "older");
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_P(RegistryTest, UpdateTakesTheFileUnlessItsNumberChanged) {
    const auto file = SaveOrder("u.dfo370", "U-1", "Старый");
    Registry().RegisterOrderFiles({file.string()});
    SaveOrder("u.dfo370", "U-1", "Новый");
    ASSERT_TRUE(Registry().UpdateRegisteredOrder("U-1"));
    EXPECT_THAT(prompt.Texts(Kind::Confirm), ElementsAre("Обновить данные по заказу?"));
    EXPECT_EQ(Row("U-1").Customer, "Новый");

    SaveOrder("u.dfo370", "u-1", "Другой");  // only the case changed: still a new number
    EXPECT_FALSE(Registry().UpdateRegisteredOrder("U-1"));
    fs::remove(file);
    EXPECT_FALSE(Registry().UpdateRegisteredOrder("U-1"));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre("Изменился номер заказ, обновить данные невозможно!\r\n"
                            "Перерегистрируйте заказ.",
                            "Невозможно найти файл заказа № U-1!\r\nФайл: " +
                                Orders("U.DFO370").string() + "."));
    EXPECT_EQ(Row("U-1").Customer, "Новый");
}

TEST_P(RegistryTest, ClearingRemovesEveryRowAndNoFile) {
    const auto a = SaveOrder("a.dfo370", "C-1");
    const auto b = SaveOrder("b.dfo370", "C-2");
    Registry().RegisterOrderFiles({a.string(), b.string()});
    prompt.answers = {false, true};
    EXPECT_FALSE(Registry().ClearRegistry());
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(Registry().ClearRegistry());
    EXPECT_THAT(prompt.Texts(Kind::Confirm),
                ElementsAre("Очистить реестр заказов не удаляя файлы заказов?",
                            "Очистить реестр заказов не удаляя файлы заказов?"));
    EXPECT_THAT(Rows(), IsEmpty());
    EXPECT_TRUE(fs::exists(a) && fs::exists(b));
    EXPECT_FALSE(Registry().ClearRegistry());  // nothing to clear: not even asked
    EXPECT_EQ(prompt.Texts(Kind::Confirm).size(), 2u);
}

// The registry window stands on a row; operations give it the row to show afterwards: the
// same row, followed through a rename, or the row after it when it is gone.
TEST_P(RegistryTest, OperationsKeepTheWindowsRow) {
    std::vector<std::string> files;
    for (const auto& [n, customer] : std::vector<std::pair<std::string, std::string>>{
             {"V-1", "X"}, {"V-2", "Y"}, {"V-3", "X"}, {"V-4", "X"}})
        files.push_back(SaveOrder(n + ".dfo370", n, customer).string());
    Registry().RegisterOrderFiles(files);
    Registry().KeepView("V-3", "V-4");

    EXPECT_TRUE(Registry().FindRegisteredNumber("v-2"));
    EXPECT_EQ(Registry().ViewNumber(), "V-3");
    TdvkOrder order(prompt, clock);
    order.OrderNo = "V-5";
    order.Customer = "Y";
    ASSERT_TRUE(Register(order, Orders("v-5.dfo370")));
    EXPECT_EQ(Registry().ViewNumber(), "V-3");

    // The current row renamed: the view follows it, into the next operation too.
    order.OrderNo = "V-6";
    order.Customer = "X";
    ASSERT_TRUE(Register(order, Orders("v-3.dfo370"), "V-3"));
    EXPECT_EQ(Registry().ViewNumber(), "V-6");
    EXPECT_TRUE(Registry().FindRegisteredNumber("V-1"));
    EXPECT_EQ(Registry().ViewNumber(), "V-6");

    // The current row removed: the view goes on to the row that followed it; both gone: none.
    Registry().KeepView("V-1", "V-4");
    ASSERT_TRUE(Registry().RemoveRegisteredOrders({"V-1"}, false, false));
    EXPECT_EQ(Registry().ViewNumber(), "V-4");
    Registry().KeepView("V-4", "V-5");
    ASSERT_TRUE(Registry().RemoveRegisteredOrders({"V-5", "V-4"}, false, false));
    EXPECT_EQ(Registry().ViewNumber(), "");
}

// Another workstation registers the number between this one's lookup and its write: the
// store refuses the second row, and the user reads what a number found registered gives.
TEST_P(RegistryTest, ANumberTakenAtTheSameMomentIsRefusedWithItsMessage) {
    TdvkOrder order(prompt, clock);
    order.OrderNo = "D-1";
    order.RegDate = MakeDate(2024, 1, 2);
    ASSERT_TRUE(Register(order, Orders("other.dfo370")));
    const auto file = SaveOrder("mine.dfo370", "d-1");
    ContendedStore& store = Contend();

    store.unseen = {"d-1"};
    Registry().RegisterOrderFiles({file.string()});
    store.unseen = {"d-1"};
    order.OrderNo = "d-1";
    EXPECT_FALSE(Register(order, file));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre("Загружаемый заказ № d-1 уже существует\r\nв реестре заказов, Вы "
                            "можете только\r\nобновить данные!",
                            "Заказ с номером d-1 был зарегистрирован 02.01.2024!\r\n"
                            "Укажите другой номер заказа."));
    EXPECT_THAT(Rows(), ElementsAre("D-1 %OTHER.DFO370"));
}

// A row changed on another workstation while this one read its file or showed its details:
// nothing is written, and the user is told to repeat the change on the fresh row.
TEST_P(RegistryTest, ARowChangedElsewhereIsNotOverwritten) {
    const auto file = SaveOrder("s.dfo370", "S-1", "Старый");
    Registry().RegisterOrderFiles({file.string()});
    const RegistryRecord shown = Row("S-1");
    SaveOrder("s.dfo370", "S-1", "Новый");
    Contend().changing = true;

    EXPECT_FALSE(Registry().UpdateRegisteredOrder("S-1"));
    EXPECT_FALSE(Registry().UpdateRowDetails(shown, shown.OrderFile, "заметка"));
    const std::string changed =
        "Заказ № S-1 изменен на другом рабочем месте.\r\nДанные обновлены, повторите изменение.";
    EXPECT_THAT(prompt.Texts(Kind::Error), ElementsAre(changed, changed));
    EXPECT_EQ(Row("S-1").Customer, "Старый");
    EXPECT_EQ(Row("S-1").Note, "");
}

// A registry kept as a Paradox table by an earlier installation is taken into the store
// once, and the file kept beside it under a new name; nothing already in the store is
// overwritten, and what is left out is named.
TEST_P(LocalRegistryTest, ParadoxRegistryIsTakenInOnceAndKept) {
    const fs::path dir = ws.paths.RegistryDir;
    fs::create_directories(dir);
    const auto& fields = FindTableDef("OrderLst.DB")->Fields;
    const auto row = [&](const char* no, const char* file) {
        std::vector<FieldValue> r(fields.size());
        r[0] = no;
        r[1] = MakeDate(2023, 12, 31);
        r[2] = "Клиент";
        r[6] = Money::FromUnits(1234500);
        r[7] = 1;
        r[8] = file;
        return r;
    };
    test::WriteParadox(dir / "ORDERLST.DB", fields,
                       {row("P-1", "%P-1.DFO"), row("P-2", "%P-2.DFO")});
    EXPECT_THAT(Rows(), ElementsAre("P-1 %P-1.DFO", "P-2 %P-2.DFO"));
    EXPECT_EQ(Row("P-1").Customer, "Клиент");
    EXPECT_EQ(Row("P-1").Cost, Money::FromUnits(1234500));
    EXPECT_THAT(Files("Registry"), ::testing::Contains("ORDERLST.DB.imported"));
    EXPECT_THAT(Files("Registry"), ::testing::Not(::testing::Contains("ORDERLST.DB")));

    TdvkOrder order(prompt, clock);
    order.OrderNo = "P-3";
    ASSERT_TRUE(Register(order, Orders("p-3.dfo370")));
    Reopen();
    EXPECT_THAT(Rows(), ElementsAre("P-1 %P-1.DFO", "P-2 %P-2.DFO", "P-3 %P-3.DFO370"));
    EXPECT_TRUE(prompt.Silent());

    // A second old table: its new rows come in, a number the registry has stays in the file.
    test::WriteParadox(dir / "OrderLst.DB", fields,
                       {row("p-1", "%OTHER.DFO"), row("P-4", "%P-4.DFO")});
    Reopen();
    EXPECT_THAT(Rows(),
                ElementsAre("P-1 %P-1.DFO", "P-2 %P-2.DFO", "P-3 %P-3.DFO370", "P-4 %P-4.DFO"));
    EXPECT_THAT(prompt.Texts(Kind::Warning),
                ElementsAre("Заказы с номерами, которые уже есть в реестре, не перенесены из "
                            "файла\r\n" +
                            (dir / "OrderLst.DB.imported").string() + ":\r\np-1"));

    // A file set aside by an opening that stopped before renaming it: its rows are in already.
    prompt.events.clear();
    fs::copy_file(dir / "ORDERLST.DB.imported", dir / "ORDERLST.DB.pending");
    Reopen();
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_TRUE(prompt.Silent());
    EXPECT_THAT(Files("Registry"),
                ::testing::IsSupersetOf(
                    {"ORDERLST.DB.imported", "ORDERLST.DB.imported~1", "OrderLst.DB.imported"}));
}

// Another program's commit is noticed once; this store's own writes are not news to it.
TEST_P(LocalRegistryTest, ChangesOfAnotherProgramAreNoticed) {
    LocalRegistryStore mine(ws.paths.RegistryDir, prompt);
    LocalRegistryStore other(ws.paths.RegistryDir, prompt);
    (void)mine.ChangedElsewhere();  // the other's opening may have written the store
    EXPECT_FALSE(mine.ChangedElsewhere());
    RegistryRecord row;
    row.No = "E-1";
    other.Transact([&](RegistryTransaction& tx) { tx.Insert(row); });
    EXPECT_TRUE(mine.ChangedElsewhere());
    EXPECT_FALSE(mine.ChangedElsewhere());
    mine.Transact([&](RegistryTransaction& tx) { tx.Remove("E-1"); });
    EXPECT_FALSE(mine.ChangedElsewhere());
    EXPECT_TRUE(other.ChangedElsewhere());
    EXPECT_EQ(mine.Place(), ws.paths.RegistryDir);
}

}  // namespace
}  // namespace dvk
