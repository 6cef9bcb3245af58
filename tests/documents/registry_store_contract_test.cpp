// What every kind of registry store promises (documents/registry_store.h), run against each
// kind: two store objects on one registry stand for two workstations.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "documents/registry_store_kinds.h"

namespace dvk::test {
namespace {

using namespace std::chrono_literals;

// fresh() gives each test a new empty registry, and store_ is the first workstation. Further
// Open() calls on place_ give more store objects over the same rows.
class RegistryStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        place_ = GetParam().fresh();
        store_ = place_->Open();
    }

    // The lookup runs in a transaction of its own, which commits right away.
    std::optional<RegistryRecord> Find(RegistryStore& store, const std::string& number) {
        std::optional<RegistryRecord> found;
        store.Transact([&](RegistryTransaction& tx) { found = tx.Find(number); });
        return found;
    }
    std::optional<RegistryRecord> Find(const std::string& number) { return Find(*store_, number); }

    // Writes the row `stored` again with a new customer, as read by this store.
    void SetCustomer(RegistryStore& store, const std::string& stored, const std::string& customer) {
        // Update is keyed by the number as read, so the number stays the same and only the
        // customer changes. The row goes back with the Version it was read with.
        store.Transact([&](RegistryTransaction& tx) {
            RegistryRecord row = tx.Find(stored).value();
            row.Customer = customer;
            tx.Update(row.No, row);
        });
    }

    // place_ is declared before store_, so store_ is destroyed first, while its registry still
    // exists.
    std::unique_ptr<RegistryPlace> place_;
    std::unique_ptr<RegistryStore> store_;
};

TEST_P(RegistryStoreContract, FindsNumbersWithoutRegardToLetterCase) {
    // "а-1" uses a Cyrillic letter, so a Latin "a-1" must not match it.
    InsertRows(*store_, {"abc-1", "Заказ-7", "ёлка", "а-1" /* Cyrillic а */, "X 1"});
    const struct {
        const char* asked;
        const char* found;  // nullptr: none
    } cases[] = {
        {"ABC-1", "abc-1"}, {"abc-1", "abc-1"}, {"зАКАЗ-7", "Заказ-7"}, {"ЁЛКА", "ёлка"},
        {"елка", nullptr},  // Ё is a letter of its own
        {"a-1", nullptr},   // Latin a
        {"А-1", "а-1"},     {"x1", nullptr},    {"X 1 ", nullptr},      {"", nullptr},
    };
    // "x1" lacks the space, and "X 1 " has an extra trailing one; neither is trimmed or folded
    // into a match. The empty string finds nothing.
    for (const auto& c : cases) {
        const std::optional<RegistryRecord> row = Find(c.asked);
        EXPECT_EQ(row ? row->No : "(none)", c.found ? c.found : "(none)") << c.asked;
    }
}

TEST_P(RegistryStoreContract, RefusesASecondRowWithTheSameNumber) {
    const struct {
        const char* first;
        const char* second;
        bool duplicate;
    } cases[] = {
        {"N-1", "N-1", true},       {"n-2", "N-2", true},  {"Ёж-3", "ёЖ-3", true},
        {"Щука-4", "щУКА-4", true}, {"а-5", "a-5", false},  // Cyrillic а, Latin a
        {"Е-6", "Ё-6", false},
    };
    // Each case inserts the first spelling and then tries the second. A duplicate must throw and
    // leave the first spelling stored. Cyrillic а against Latin a, and Е against Ё, are separate
    // numbers.
    for (const auto& c : cases) {
        InsertRows(*store_, {c.first});
        if (c.duplicate) {
            EXPECT_THROW(InsertRows(*store_, {c.second}), DuplicateNumberError) << c.second;
            EXPECT_EQ(Find(c.second)->No, c.first);
        } else {
            EXPECT_NO_THROW(InsertRows(*store_, {c.second})) << c.second;
            EXPECT_EQ(Find(c.second)->No, c.second);
        }
    }
}

TEST_P(RegistryStoreContract, TransactionGoesOnAfterARefusedNumber) {
    InsertRows(*store_, {"D-1", "D-2"});
    SetCustomer(*store_, "D-1", "Первый");
    std::optional<RegistryRecord> holder;
    int refused = 0;
    store_->Transact([&](RegistryTransaction& tx) {
        try {
            // "d-1" equals D-1 ignoring case and is refused. The same transaction can still Find
            // the row holding it, whose customer was set to "Первый" beforehand.
            tx.Insert(Row("d-1", "Второй"));
        } catch (const DuplicateNumberError&) {
            holder = tx.Find("d-1");  // to tell the user whose number it is
            ++refused;
        }
        try {
            RegistryRecord renamed = tx.Find("D-2").value();
            renamed.No = "d-1";
            // Renaming D-2 onto d-1 is refused as well.
            tx.Update("D-2", renamed);
        } catch (const DuplicateNumberError&) {
            ++refused;
        }
        // Neither refusal poisons the transaction: D-3 still commits, and D-1 and D-2 stay as they
        // were.
        tx.Insert(Row("D-3"));
    });
    EXPECT_EQ(refused, 2);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Customer, "Первый");
    EXPECT_EQ(Numbers(*store_), (std::vector<std::string>{"D-1", "D-2", "D-3"}));
}

TEST_P(RegistryStoreContract, RenamesUnlessTheNewNumberIsTaken) {
    InsertRows(*store_, {"R-1", "R-2"});
    const auto rename = [&](const std::string& from, const std::string& to) {
        store_->Transact([&](RegistryTransaction& tx) {
            RegistryRecord row = tx.Find(from).value();
            row.No = to;
            tx.Update(from, row);
        });
    };
    // R-1 onto "r-2" collides with R-2 ignoring case, so the rename throws and both rows stay.
    EXPECT_THROW(rename("R-1", "r-2"), DuplicateNumberError);
    EXPECT_EQ(Numbers(*store_), (std::vector<std::string>{"R-1", "R-2"}));
    // The old number is the key and the new one differs only in case, so it is no collision with
    // another row.
    rename("R-1", "r-1");  // its own number in another case
    rename("R-2", "R-3");
    EXPECT_EQ(Numbers(*store_), (std::vector<std::string>{"r-1", "R-3"}));
    EXPECT_FALSE(Find("R-2"));
}

TEST_P(RegistryStoreContract, WorkThatThrowsLeavesEveryRowAsItWas) {
    InsertRows(*store_, {"T-1", "T-2"});
    const std::vector<RegistryRecord> before = store_->ReadAll();
    // The second pass also clears the table before throwing, so a Clear must be undone as well.
    for (bool clear : {false, true}) {
        EXPECT_THROW(store_->Transact([&](RegistryTransaction& tx) {
            tx.Insert(Row("T-3"));
            RegistryRecord row = tx.Find("T-1").value();
            row.Customer = "изменён";
            tx.Update("T-1", row);
            tx.Remove("T-2");
            if (clear) tx.Clear();
            throw std::runtime_error("stop");
        }),
                     std::runtime_error);
        // Insert, update, remove and clear done in the failed transaction all vanish, so every row
        // compares equal to the earlier read.
        EXPECT_EQ(store_->ReadAll(), before) << clear;
    }
}

TEST_P(RegistryStoreContract, UpdateOfARowChangedSinceItWasReadIsStale) {
    // With Version held at 0, a change made elsewhere cannot be told apart from the row as read.
    if (!GetParam().versions) GTEST_SKIP() << "this kind keeps Version at 0";
    InsertRows(*store_, {"S-1", "S-2"});
    const RegistryRecord mine = Find("S-1").value();
    const RegistryRecord gone = Find("S-2").value();
    // A second workstation changes S-1 and removes S-2 after store_ read them.
    const auto other = place_->Open();
    SetCustomer(*other, "S-1", "другое место");
    other->Transact([](RegistryTransaction& tx) { tx.Remove("S-2"); });

    for (const RegistryRecord& read : {mine, gone}) {
        RegistryRecord row = read;
        row.Customer = "это место";
        // Writing from the old copies must throw StaleRowError, both for the row changed elsewhere
        // and for the row removed.
        EXPECT_THROW(store_->Transact([&](RegistryTransaction& tx) { tx.Update(read.No, row); }),
                     StaleRowError)
            << read.No;
    }
    const RegistryRecord now = Find("S-1").value();
    EXPECT_EQ(now.Customer, "другое место");
    EXPECT_GT(now.Version, mine.Version);
    EXPECT_FALSE(Find("S-2"));
}

TEST_P(RegistryStoreContract, ReadsEveryRowInNumberOrder) {
    EXPECT_TRUE(store_->IsEmpty());
    // "10" sorts before "9" because numbers compare as text, character by character.
    InsertRows(*store_, {"b2", "Е6", "а-3", "9", "A1", "Б-4", "ё5", "10"});
    EXPECT_FALSE(store_->IsEmpty());
    // cp1251 order of the upper-cased numbers: digits, Latin, Ё, then А to Я.
    EXPECT_EQ(Numbers(*store_),
              (std::vector<std::string>{"10", "9", "A1", "b2", "ё5", "а-3", "Б-4", "Е6"}));
    store_->Transact([](RegistryTransaction& tx) { tx.Clear(); });
    EXPECT_TRUE(store_->IsEmpty());
    EXPECT_TRUE(store_->ReadAll().empty());
}

TEST_P(RegistryStoreContract, KeepsEveryValueExactly) {
    const std::string fullNote(255 - 5, 'x');
    RegistryRecord texts = Row("Т-№1/«ё»");
    texts.RegDate = MakeDate(2024, 2, 29);
    texts.Customer = "ООО «Рога и копыта» \"Ромашка\"";
    texts.Object = "Дом 'у реки'; корпус 2";
    // Quotes, backslashes, semicolons and SQL-looking text must come back unchanged.
    texts.Address = R"(C:\Заказы\2024 -- ; DROP TABLE orderlst; --)";
    texts.Phone = "+7 (495) 123-45-67, доб. 89";
    texts.OrderFile = "Заказы 2024/Т-№1 «ё».ord";
    texts.Note = "Ёжик" + fullNote.substr(4) + "Яя!";  // 255 characters, Cyrillic at both ends
    texts.Cost = Money::FromUnits(-12345678);          // -1234.5678
    texts.Currency = 3;
    RegistryRecord extreme = Row("E-1");
    extreme.RegDate = MakeDate(1899, 12, 30);
    // 9223372036854775807 is the largest signed 64-bit integer; any conversion through double
    // would alter its last digits.
    extreme.Cost = Money::FromUnits(922337203685477'5807);  // beyond a double's exactness
    extreme.Currency = 0;
    RegistryRecord blank = Row("B-1");
    blank.RegDate = MakeDate(2099, 12, 31);
    blank.Customer = blank.OrderFile = "";
    blank.Cost = Money::FromUnits(1);

    store_->Transact([&](RegistryTransaction& tx) {
        for (const RegistryRecord& r : {texts, extreme, blank}) tx.Insert(r);
    });
    const std::vector<RegistryRecord> all = store_->ReadAll();
    ASSERT_EQ(all.size(), 3u);
    for (RegistryRecord expected : {texts, extreme, blank}) {
        const RegistryRecord found = Find(expected.No).value();
        // Version is taken from what was found, since only some kinds grow it. Every other field
        // must match exactly.
        expected.Version = found.Version;
        EXPECT_EQ(found, expected) << expected.No;
        // ReadAll must give the same values as Find for each row.
        EXPECT_NE(std::find(all.begin(), all.end(), expected), all.end()) << expected.No;
    }
}

TEST_P(RegistryStoreContract, ReportsChangesOfOtherWorkstationsOnly) {
    const auto other = place_->Open();
    const auto watcher = place_->Open();
    EXPECT_FALSE(store_->ChangedElsewhere());

    InsertRows(*store_, {"C-1"});
    // The watcher waits up to 5 s for the insert. Once it has seen it, the 300 ms check on store_
    // is enough to show that its own write is not reported to it.
    ASSERT_TRUE(ReportsChange(*watcher, 5s));  // the change is out by now
    EXPECT_FALSE(ReportsChange(*store_, 300ms)) << "its own write";

    EXPECT_THROW(other->Transact([](RegistryTransaction& tx) {
        tx.Insert(Row("C-2"));
        throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    // A transaction that threw and was undone must not be reported.
    EXPECT_FALSE(ReportsChange(*store_, 300ms)) << "a write undone";

    InsertRows(*other, {"C-3"});
    EXPECT_TRUE(ReportsChange(*store_, 5s));
    // The first ChangedElsewhere in ReportsChange consumes the report, so a second call returns
    // false.
    EXPECT_FALSE(store_->ChangedElsewhere()) << "reported once";
}

// The name generator uses StoreKind::name, so each test runs once as Local and once as Pg.
INSTANTIATE_TEST_SUITE_P(Kinds, RegistryStoreContract, ::testing::Values(LocalKind(), PgKind()),
                         [](const auto& kind) { return kind.param.name; });

}  // namespace
}  // namespace dvk::test
