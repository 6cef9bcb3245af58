// The selection document: finding and sorting items, and the walks over the orders its items
// name (refresh, order numbers, combined material list, one position).
#include "documents/selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/batch_prompt.h"
#include "common/error.h"
#include "documents/selection_fixture.h"
#include "model/price_source.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using Kind = RecordingPrompt::Kind;
using test::Pos;

// Aggregate order binds the braces in the tests to orderNo, posNo, name and file; an item is
// selected unless a fifth value says otherwise.
struct ItemSpec {
    std::string orderNo, posNo, name, file;
    bool selected = true;
};

class SelectionTest : public ::testing::Test {
protected:
    // Besides the given fields, every item gets width 700, height 1200 and number 9, values that a
    // refresh from an order overwrites, so an item that was left alone still shows them.
    TdvkOrderSelectionItem& AddItem(const ItemSpec& spec) {
        TdvkOrderSelectionItem& item = selection.Add();
        item.OrderNo = spec.orderNo;
        item.PosNo = spec.posNo;
        item.Name = spec.name;
        item.OrderFile = spec.file;
        item.Selected = spec.selected;
        item.Width = 700;
        item.Height = 1200;
        item.Number = 9;
        return item;
    }
    // One "order/position" label per item, in the current order of the items, for comparing the
    // results of the sorts.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (int i = 0; i < selection.Count(); ++i)
            out.push_back(selection.Items(i).OrderNo + "/" + selection.Items(i).PosNo);
        return out;
    }

    test::OrdersFolder orders;
    RecordingPrompt& prompt = orders.prompt;
    // Declared after orders because it takes that member's prompt, clock and folder, and members
    // are initialized in declaration order.
    TdvkOrderSelection selection{orders.prompt, orders.clock, orders.Dir()};
};

// FindItem returns the index of the first item whose order and position numbers both match without
// regard to letter case, Cyrillic included, and -1 when either one differs.
TEST_F(SelectionTest, FindItemIgnoresLetterCaseOfBothNumbers) {
    AddItem({"заказ-1", "001a", "", ""});
    AddItem({"ЗАКАЗ-1", "002", "", ""});
    AddItem({"Заказ-1", "001A", "", ""});
    // Items 0 and 2 both match when case is ignored; the first of them, 0, is returned.
    EXPECT_EQ(selection.FindItem("ЗАКАЗ-1", "001A"), 0);
    EXPECT_EQ(selection.FindItem("Заказ-1", "002"), 1);
    EXPECT_EQ(selection.FindItem("заказ-2", "001a"), -1);
    EXPECT_EQ(selection.FindItem("заказ-1", "003"), -1);
}

TEST_F(SelectionTest, SortsCompareKeysByTheirBytesAndKeepTiesInOrder) {
    struct Case {
        const char* name;
        // A pointer to a member sort, so each case runs the same set of items through a different
        // key.
        void (TdvkOrderSelection::*sort)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"by order", &TdvkOrderSelection::SortByOrder, {"A/2", "B/1", "B/1", "a/1", "Б/3"}},
        {"by position", &TdvkOrderSelection::SortByPos, {"B/1", "B/1", "a/1", "A/2", "Б/3"}},
        // Cyrillic Ve sorts after Cyrillic A in cp1251, as in the byte order of the files.
        {"by name", &TdvkOrderSelection::SortByName, {"A/2", "a/1", "Б/3", "B/1", "B/1"}},
        {"by file", &TdvkOrderSelection::SortByFile, {"B/1", "A/2", "B/1", "a/1", "Б/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection.Clear();
        // The two B/1 items differ only in Number (1 and 2) and in file (%2 and %1), which shows
        // which of them ends up first.
        AddItem({"B", "1", "Вагон", "%2.DFO"}).Number = 1;
        AddItem({"a", "1", "Ааа", "%3.DFO"});
        AddItem({"Б", "3", "Бук", "%4.DFO"});
        AddItem({"A", "2", "Ааа", "%2.DFO"});
        AddItem({"B", "1", "Вагон", "%1.DFO"}).Number = 2;
        (selection.*c.sort)();
        EXPECT_EQ(Labels(), c.expected);
        // Of the two equal B/1 items the first added stays first unless the file decides.
        const int first = selection.FindItem("B", "1");
        // FindItem gives the first matching index, so its Number tells which of the two B/1 items
        // comes first after the sort.
        EXPECT_EQ(selection.Items(first).Number, c.name == std::string("by file") ? 2 : 1);
    }
}

TEST_F(SelectionTest, RefreshTakesTheCurrentValuesOfFoundPositionsOnly) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001", "Окно новое", 4, false}, {"002", "Дверь", 1}});
    orders.SaveOrder("b.dfo370", "B-7", {{"010", "Балкон", 2}});
    AddItem({"a-1", "001", "Окно", "%A.DFO370"});
    AddItem({"A-1", "099", "Исчезнувшая", "%A.DFO370"});
    AddItem({"b-old", "010", "", "%B.DFO370"});
    AddItem({"A-1", "002", "Дверь старая", "%A.DFO370", false});

    // Items 0, 2 and 3 are found in their orders: by an order number of another case, by the file
    // and position despite the stale order number, and by position. Item 1 names a position the
    // order no longer has, so the count is 3.
    EXPECT_EQ(selection.Refresh(false).changed, 3);
    const TdvkOrderSelectionItem& refreshed = selection.Items(0);
    EXPECT_EQ(refreshed.OrderNo, "A-1");
    EXPECT_EQ(refreshed.Name, "Окно новое");
    EXPECT_EQ(refreshed.Number, 4);
    // Width and height come from the order, where these positions were saved without them.
    EXPECT_EQ(refreshed.Width, 0);
    EXPECT_EQ(refreshed.Height, 0);
    EXPECT_TRUE(refreshed.Selected);  // not taken without takeSelected
    const TdvkOrderSelectionItem& gone = selection.Items(1);
    EXPECT_EQ(gone.Name, "Исчезнувшая");
    EXPECT_EQ(gone.Width, 700);
    EXPECT_EQ(gone.Number, 9);
    EXPECT_EQ(selection.Items(2).OrderNo, "B-7");
    EXPECT_FALSE(selection.Items(3).Selected);

    // With takeSelected, item 0 takes the position's inactive flag and item 3 takes the active
    // one, so two items change; a third run finds nothing to change.
    EXPECT_EQ(selection.Refresh(true).changed, 2);
    EXPECT_FALSE(selection.Items(0).Selected);
    EXPECT_TRUE(selection.Items(3).Selected);
    EXPECT_EQ(selection.Refresh(true).changed, 0);
    EXPECT_TRUE(prompt.Silent());
    // Each wait the refresh started on the prompt was also ended, and there was at least one.
    EXPECT_EQ(prompt.waitDepth, 0);
    EXPECT_GT(prompt.waitCalls, 0);
}

// An order file that opens but does not load shows the order's message; its items keep their
// values and are not matched against the positions of the order loaded before it.
TEST_F(SelectionTest, ItemsOfAnOrderThatDoesNotLoadKeepTheirValues) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001", "Окно", 3}});
    // Three bytes that open as a file but cannot load as an order.
    std::ofstream(orders.File("broken.dfo370"), std::ios::binary) << "abc";
    AddItem({"A-1", "001", "", "%A.DFO370"});
    AddItem({"X-1", "001", "Своё", "%BROKEN.DFO370"});
    selection.Refresh(true);
    EXPECT_EQ(selection.Items(0).Number, 3);
    EXPECT_EQ(selection.Items(1).OrderNo, "X-1");
    EXPECT_EQ(selection.Items(1).Number, 9);
    EXPECT_THAT(prompt.Texts(Kind::Error), ElementsAre(StartsWith("Ошибка загрузки заказа!")));
    // The broken order gives no number, so only A-1 is listed.
    EXPECT_EQ(selection.OrderNumbers(), "A-1");
}

// Refreshing goes past a file that has gone, naming it once however often its items recur;
// the other walks stop at it.
TEST_F(SelectionTest, MissingOrderFileIsListedByRefreshAndEndsTheOtherWalks) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001", "Окно", 3}});
    AddItem({"A-0", "001", "", "%NONE.DFO370"});
    AddItem({"A-1", "001", "", "%A.DFO370"});
    AddItem({"A-0", "002", "", "%NONE.DFO370"});
    BatchPrompt batch(prompt);
    // Only item 1 changes. The batch holds one failure for the missing file, although two items
    // name it.
    EXPECT_EQ(selection.Refresh(false, NoProgress(), &batch).changed, 1);
    ASSERT_EQ(batch.Failures().size(), 1u);
    // "%" stands for the selection's orders folder, so %NONE.DFO370 resolves to
    // Orders/NONE.DFO370.
    EXPECT_EQ(batch.Failures()[0].subject, orders.File("NONE.DFO370").string());
    EXPECT_EQ(selection.Items(0).Number, 9);
    EXPECT_EQ(selection.Items(1).Number, 3);
    EXPECT_TRUE(prompt.Silent()) << "the batch keeps the message for its list";
    EXPECT_THROW(selection.OrderNumbers(), Error);
    EXPECT_EQ(prompt.waitDepth, 0);

    // With an empty folder, a "%" name cannot be resolved: the refresh changes nothing and shows
    // one error, and the position cannot be loaded.
    TdvkOrderSelection noFolder(prompt, orders.clock, "");
    noFolder.Add().OrderFile = "%A.DFO370";
    EXPECT_EQ(noFolder.Refresh(false).changed, 0);
    EXPECT_EQ(prompt.Texts(Kind::Error).size(), 1u);
    EXPECT_FALSE(noFolder.LoadPosition(noFolder.Items(0)));
}

TEST_F(SelectionTest, OrderNumbersNameEachRunOfOneFileOnce) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001", "", 1}, {"002", "", 1}});
    orders.SaveOrder("b.dfo370", "B-2", {{"001", "", 1}});
    AddItem({"", "001", "", "%A.DFO370"});
    AddItem({"", "002", "", "%a.dfo370"});  // the same file, whatever the case of its name
    AddItem({"", "001", "", "%B.DFO370", false});
    AddItem({"", "002", "", "%A.DFO370"});
    // Runs of items with the same file, whatever the letter case of its name, give one number
    // each, unselected items included, so A-1 appears again after B-2.
    EXPECT_EQ(selection.OrderNumbers(), "A-1,B-2,A-1");
    selection.Delete(2);
    // Once the B item is deleted, the A items form a single run and give one number.
    EXPECT_EQ(selection.OrderNumbers(), "A-1");
    selection.Clear();
    EXPECT_EQ(selection.OrderNumbers(), "");
}

// A price source built on a fixed table. An id it lacks throws the catalog error, which lets a
// test check that a failure passes through the caller.
class TablePrices final : public PriceSource {
public:
    explicit TablePrices(std::map<std::string, Money> prices) : prices_(std::move(prices)) {}
    Money ArticlePrice(const std::string& id) override {
        const auto it = prices_.find(id);
        if (it == prices_.end()) throw Error("В каталоге отсутствуют данные для [" + id + "]!");
        return it->second;
    }

private:
    std::map<std::string, Money> prices_;
};

// Only selected positions count. Each row's quantity is multiplied by the position's number and
// merged by id, for example A-1: 1.25 x 3 = 3.75, priced 3.75 x 100000 = 375000.
TEST_F(SelectionTest, CollectMaterialsMergesSelectedPositionsSortsByCodeAndReprices) {
    orders.SaveOrder(
        "a.dfo370", "A-1",
        {{"001", "", 2, true, {{"Z-9", 1}, {"B-2", 0.5f}}}, {"002", "", 5, true, {{"SKIP", 1}}}});
    orders.SaveOrder("b.dfo370", "B-2", {{"001", "", 3, true, {{"B-2", 2}, {"A-1", 1.25f}}}});
    AddItem({"", "001", "", "%A.DFO370"});
    AddItem({"", "002", "", "%A.DFO370", false});  // left out
    AddItem({"", "001", "", "%B.DFO370"});
    // A position missing from its order is skipped without a message.
    AddItem({"", "404", "", "%B.DFO370"});  // no such position any more

    TablePrices prices({{"A-1", Money::FromUnits(100000)},
                        {"B-2", Money::FromUnits(33333)},
                        {"Z-9", Money::FromUnits(10000)}});
    TdvkMatList list;
    selection.CollectMaterials(&list, prices);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ID, "A-1");
    EXPECT_FLOAT_EQ(list[0]->Quantity, 3.75f);
    EXPECT_EQ(list[0]->Amount, Money::FromUnits(375000));
    EXPECT_EQ(list[1]->ID, "B-2");
    EXPECT_FLOAT_EQ(list[1]->Quantity, 7.0f);  // 0.5 x 2 + 2 x 3
    EXPECT_EQ(list[1]->Price, Money::FromUnits(33333));
    EXPECT_EQ(list[1]->DiscPrice, Money::FromUnits(33333));
    // 7 x 33333 = 233331.
    EXPECT_EQ(list[1]->Amount, Money::FromUnits(233331));
    EXPECT_EQ(list[2]->ID, "Z-9");
    EXPECT_FLOAT_EQ(list[2]->Quantity, 2.0f);
    EXPECT_TRUE(prompt.Silent());

    selection.CollectMaterials(nullptr, prices);  // no list, nothing to do
    AddItem({"", "002", "", "%A.DFO370"});        // SKIP has no price
    TdvkMatList failing;
    // The newly added selected position has a row priced by no one, so the price source's Error
    // leaves CollectMaterials.
    EXPECT_THROW(selection.CollectMaterials(&failing, prices), Error);
}

TEST_F(SelectionTest, LoadPositionGivesThePositionWithTheOrderThatHoldsIt) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001a", "Окно", 1}});
    // The position number is matched without regard to case, 001A against 001a, and the result
    // carries both the position and its order.
    const auto found = selection.LoadPosition(AddItem({"A-1", "001A", "", "%A.DFO370"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Position->Name, "Окно");
    EXPECT_EQ(found.Order->OrderNo, "A-1");
    // Neither a missing position nor a missing file shows a message; both just give an empty
    // result.
    EXPECT_FALSE(selection.LoadPosition(AddItem({"A-1", "002", "", "%A.DFO370"})));
    EXPECT_FALSE(selection.LoadPosition(AddItem({"A-1", "001", "", "%NONE.DFO370"})));
    EXPECT_TRUE(prompt.Silent());
}

// Records the last progress it was given and reports a cancel once the done count reaches the
// given step, so step 0 cancels before any work.
class CancelAt final : public Progress {
public:
    explicit CancelAt(long long step) : step_(step) {}
    void SetValue(long long done, long long total) override {
        done_ = done;
        total_ = total;
    }
    bool IsCanceled() const override { return done_ >= step_; }
    long long done_ = 0, total_ = 0;

private:
    long long step_;
};

TEST_F(SelectionTest, WalksReportProgressAndStopWhenCancelled) {
    orders.SaveOrder("a.dfo370", "A-1", {{"001", "Новое", 1}});
    orders.SaveOrder("b.dfo370", "B-1", {{"001", "Новое", 1}});
    for (const char* file : {"%A.DFO370", "%A.DFO370", "%B.DFO370"})
        AddItem({"A-1", "001", "Старое", file});
    CancelAt never(100);
    EXPECT_FALSE(selection.Refresh(false, never).canceled);
    // The three items name two files, and each file is one step.
    EXPECT_EQ(never.done_, 2) << "one step per order file";
    EXPECT_EQ(never.total_, 2);
    for (int i = 0; i < 3; ++i) selection.Items(i).Name = "Старое";
    CancelAt second(1);
    // The cancel comes after the first file, so items 0 and 1 are refreshed and item 2 is not.
    const RefreshOutcome outcome = selection.Refresh(false, second);
    EXPECT_TRUE(outcome.canceled);
    EXPECT_EQ(outcome.changed, 2);
    EXPECT_EQ(selection.Items(1).Name, "Новое");
    EXPECT_EQ(selection.Items(2).Name, "Старое");
    CancelAt first(0);
    // Cancelled before its first file, the order number walk throws, and its wait on the prompt is
    // still ended.
    EXPECT_THROW(selection.OrderNumbers(first), Error);
    EXPECT_EQ(prompt.waitDepth, 0);
}

}  // namespace
}  // namespace dvk
