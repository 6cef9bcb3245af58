// What a table keeps of its reads: found again under the state it was read in, dropped as a
// whole under any other, rows kept in part completed in place; and a table inside a read
// transaction answering from it until the core says the table or the store changed.
#include "catalog/store/row_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/store/database_core.h"
#include "catalog/store/read_transaction.h"
#include "catalog_fixture.h"

namespace dvk {
namespace {

RowCache::Row WholeRow(std::vector<FieldValue> values) { return {std::move(values), {}}; }

TEST(RowCache, KeepsRowsAndAnswersUnderTheirState) {
    RowCache cache;
    cache.SetState({3, 1});
    cache.KeepRow(7, WholeRow({"K1", 10}));
    cache.KeepAnswer(RowCache::AnswerKey("SELECT rowid WHERE ID = ?", {"K1"}), {7});

    cache.SetState({3, 1});  // the same state: nothing is dropped
    const RowCache::Row* row = cache.FindRow(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->values[0].AsString(), "K1");
    EXPECT_EQ(row->values[1].AsInteger(), 10);
    EXPECT_TRUE(row->read.empty());
    EXPECT_EQ(cache.FindRow(8), nullptr);
    const std::vector<int64_t>* answer =
        cache.FindAnswer(RowCache::AnswerKey("SELECT rowid WHERE ID = ?", {"K1"}));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(*answer, std::vector<int64_t>{7});
    EXPECT_EQ(cache.FindAnswer(RowCache::AnswerKey("SELECT rowid WHERE ID = ?", {"K2"})), nullptr);

    cache.KeepRow(7, WholeRow({"other", 0}));
    EXPECT_EQ(cache.FindRow(7)->values[0].AsString(), "K1") << "a kept row is not replaced";
}

TEST(RowCache, AnotherStateDropsEverythingKept) {
    struct Case {
        const char* what;
        RowCache::State next;
    };
    const Case cases[] = {
        {"the table was written", {4, 1}},
        {"another connection changed the store", {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowCache cache;
        cache.SetState({3, 1});
        cache.KeepRow(7, WholeRow({"K1"}));
        cache.KeepAnswer("count", {2});
        cache.SetState(c.next);
        EXPECT_EQ(cache.FindRow(7), nullptr);
        EXPECT_EQ(cache.FindAnswer("count"), nullptr);
        cache.KeepRow(7, WholeRow({"K1"}));
        cache.SetState(c.next);
        EXPECT_NE(cache.FindRow(7), nullptr) << "what is kept under the new state stays";
    }
}

TEST(RowCache, RowsKeptInPartAreCompletedInPlace) {
    RowCache cache;
    cache.KeepRow(5, {{"A1", FieldValue()}, {1, 0}});
    ASSERT_NE(cache.FindRow(5), nullptr);
    EXPECT_EQ(cache.FindRow(5)->read, (std::vector<char>{1, 0})) << "Name was not read";

    cache.CompleteRow(5, {"A1", "Банан"});
    const RowCache::Row* row = cache.FindRow(5);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->read.empty()) << "now whole";
    EXPECT_EQ(row->values[1].AsString(), "Банан");

    cache.CompleteRow(6, {"A2", "Абрикос"});
    EXPECT_EQ(cache.FindRow(6), nullptr) << "a row not kept is not kept by completing it";
}

TEST(RowCache, StaysBounded) {
    RowCache cache;
    cache.KeepAnswer("long", std::vector<int64_t>(RowCache::kLongestAnswer + 1, 1));
    EXPECT_EQ(cache.FindAnswer("long"), nullptr);
    cache.KeepAnswer("longest", std::vector<int64_t>(RowCache::kLongestAnswer, 1));
    EXPECT_NE(cache.FindAnswer("longest"), nullptr);

    for (size_t i = 0; i < RowCache::kLimit; ++i)
        cache.KeepRow(static_cast<int64_t>(i), WholeRow({}));
    EXPECT_NE(cache.FindRow(0), nullptr);
    cache.KeepRow(-1, WholeRow({}));  // full: dropped as a whole, then kept
    EXPECT_EQ(cache.FindRow(0), nullptr);
    EXPECT_NE(cache.FindRow(-1), nullptr);
}

// Parameters that bind differently must not share an answer.
TEST(RowCache, AnswerKeysTellParameterKindsAndValuesApart) {
    const std::string sql = "SELECT rowid WHERE F = ?";
    const std::vector<std::vector<FieldValue>> distinct = {
        {},
        {1},
        {"1"},  // 1 and '1' compare differently in SQL
        {true},
        {FieldValue()},
        {0.3},
        {0.1 + 0.2},               // a float differing in its last digit
        {Money::FromUnits(3000)},  // 0.3, bound as its units
        {DateTime{45000.25}},      // the same day as the next, another time
        {DateTime{45000.75}},
        {"a", "b"},
        {"ab"},
    };
    for (size_t i = 0; i < distinct.size(); ++i)
        for (size_t j = i + 1; j < distinct.size(); ++j)
            EXPECT_NE(RowCache::AnswerKey(sql, distinct[i]), RowCache::AnswerKey(sql, distinct[j]))
                << i << " and " << j;
}

// The store is changed behind the table's back (through the connection, not the table): a
// table inside a read transaction answers from what it kept until the core says the table was
// written or the store changed.
TEST(RowCache, TableAnswersFromWhatItKeptUntilTheCoreSaysOtherwise) {
    struct Case {
        const char* what;
        std::function<void(DatabaseCore&)> change;
    };
    const Case cases[] = {
        {"the table was written", [](DatabaseCore& core) { core.TableWritten("FrnComp"); }},
        {"the store changed", [](DatabaseCore& core) { core.ForgetKeptReads(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StoreFixture f;
        Table& comp = f.T("FrnComp.DB");
        DatabaseCore& core = f.Db().Core();
        ReadTransaction reading(f.Db());
        ASSERT_TRUE(comp.Locate("ID", FieldValue("K1")));
        EXPECT_EQ(comp.FieldAsString("Name"), "Комплект 1");
        core.Exec("UPDATE \"FrnComp\" SET \"Name\" = 'Тайно' WHERE \"ID\" = 'K1'");
        ASSERT_TRUE(comp.Locate("ID", FieldValue("K1")));
        EXPECT_EQ(comp.FieldAsString("Name"), "Комплект 1") << "kept";
        c.change(core);
        ASSERT_TRUE(comp.Locate("ID", FieldValue("K1")));
        EXPECT_EQ(comp.FieldAsString("Name"), "Тайно") << "read again";
    }
}

}  // namespace
}  // namespace dvk
