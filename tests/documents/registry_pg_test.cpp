// The registry on a PostgreSQL server: what only a server brings (a server that is down, a
// connection lost in the middle of a transaction, workstations writing at the same moment).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "common/text.h"
#include "documents/registry_store_kinds.h"
#include "support/error_text.h"

namespace dvk::test {
namespace {

using namespace std::chrono_literals;

// Ends every connection to the database but the caller's own, as a server restart or a
// network failure would, and waits until they are gone.
void DropConnections(const std::string& conninfo) {
    // The statement runs on a connection of its own, which the pid filter leaves alone. The 5000
    // ms argument makes each pg_terminate_backend wait for its backend to end, so the store's
    // sessions are gone by the time this returns.
    PgServer::Shared().Execute(conninfo,
                               "SELECT count(pg_terminate_backend(pid, 5000)) FROM "
                               "pg_stat_activity WHERE datname = current_database() AND pid <> "
                               "pg_backend_pid()");
}

// Each case puts the password somewhere else: inside the key/value string, as a separate argument,
// inside a URI, or in a string that cannot be parsed at all. The message must name the server and
// database, or say the string is wrong, and never contain the password.
TEST(PgRegistry, ServerThatCannotBeReachedIsNamedWithoutThePassword) {
    const std::string secret = "Geheim-пароль-42";
    const struct {
        std::string conninfo, password, says;
    } cases[] = {
        {"host=/nonexistent/dvk port=5432 dbname=reg user=u password=" + secret, "",
         "Нет связи с сервером реестра (сервер /nonexistent/dvk:5432, база reg)"},
        {"host=127.0.0.1 port=1 dbname=reg user=u", secret,
         "Нет связи с сервером реестра (сервер 127.0.0.1:1, база reg)"},
        {"postgresql://u:" + secret + "@127.0.0.1:1/reg", "",
         "Нет связи с сервером реестра (сервер 127.0.0.1:1, база reg)"},
        {"host=/x password=" + secret + " dbname", "", "Строка связи с сервером реестра неверна"},
    };
    // The host /nonexistent/dvk is a socket folder that does not exist, and port 1 on loopback is
    // a dead port. A trailing bare "dbname" makes the last string unparsable.
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::string message =
            ErrorText([&] { (void)OpenPgRegistryStore(c.conninfo, c.password); });
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(message.find("Geheim"), std::string::npos) << message;
        // Each open must fail within 5 s, so an unreachable server cannot hang the caller.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.conninfo;
    }
}

// K-1 commits before the drop. K-2 sits in the transaction whose connection is killed, so it is
// rolled back with it. K-4 is written through the same store object, which must connect again on
// its own.
TEST(PgRegistry, ConnectionLostInTheMiddleUndoesTheTransactionAndTheNextOneConnectsAgain) {
    PgRegistryPlace place;
    const auto store = place.Open();
    InsertRows(*store, {"K-1"});
    const std::string message = ErrorText([&] {
        store->Transact([&](RegistryTransaction& tx) {
            tx.Insert(Row("K-2"));
            // Ending the connections between two inserts of one transaction makes the second
            // insert meet a dead connection.
            DropConnections(place.conninfo);
            tx.Insert(Row("K-3"));
        });
    });
    EXPECT_NE(message.find("Нет связи с сервером реестра"), std::string::npos) << message;
    InsertRows(*store, {"K-4"});
    EXPECT_EQ(Numbers(*store), (std::vector<std::string>{"K-1", "K-4"}));
}

TEST(PgRegistry, ConnectionsDroppedWhileIdleAreMadeAgainUnnoticed) {
    PgRegistryPlace place;
    const auto store = place.Open();
    const auto other = place.Open();
    InsertRows(*store, {"I-1"});
    (void)ReportsChange(*other, 5s);
    // Neither store has a transaction open here; `other`'s listening connection ends too.
    DropConnections(place.conninfo);

    InsertRows(*store, {"I-2"});
    // Notifications may have been missed while the listening connection was down.
    EXPECT_TRUE(ReportsChange(*other, 5s));
    EXPECT_EQ(Numbers(*other), (std::vector<std::string>{"I-1", "I-2"}));
    // ReportsChange polls this descriptor, so after reconnecting it must be a valid one again.
    EXPECT_GE(other->ChangeSignal(), 0);
    InsertRows(*store, {"I-3"});
    EXPECT_TRUE(ReportsChange(*other, 5s)) << "listening again after reading";
}

TEST(PgRegistry, TransactionTheServerGaveUpIsNotReportedAsWritten) {
    PgRegistryPlace place;
    const auto store = place.Open();
    std::string refused;
    const std::string message = ErrorText([&] {
        store->Transact([&](RegistryTransaction& tx) {
            tx.Insert(Row("G-1"));
            try {
                // Byte 0xff cannot start a UTF-8 sequence, so the server rejects this insert. The
                // server-side transaction is then aborted even though the work catches the error
                // and returns normally.
                tx.Insert(Row("G-2", "\xff not UTF-8"));
            } catch (const Error& e) {
                refused = e.what();  // and the work goes on as if the rest could be written
            }
        });
    });
    EXPECT_NE(refused.find("Ошибка сервера реестра"), std::string::npos) << refused;
    EXPECT_NE(message.find("изменения не записаны"), std::string::npos) << message;
    // G-1 was inserted before the failure, yet nothing is kept: Transact must not commit an
    // aborted transaction.
    EXPECT_TRUE(store->IsEmpty());
}

TEST(PgRegistry, WorkstationsRegisteringTheSameNumbersAtOnceGetEachNumberOnce) {
    // Both start on a database without the table, so they also create it at the same moment.
    const std::string conninfo = PgServer::Shared().CreateDatabase();
    // Workstation 0 writes "n-0".."n-199" and workstation 1 writes "N-0".."N-199". Each pair
    // differs only in letter case, so exactly one side may get each number.
    constexpr int kNumbers = 200;
    std::atomic<int> ready{0};
    struct Tally {
        int inserted = 0, refused = 0;
        std::string failure;
    } tallies[2];
    const auto workstation = [&](int id) {
        Tally& t = tallies[id];
        try {
            // A spin barrier: neither thread opens its store until both have arrived, so both meet
            // the missing table together.
            ++ready;
            while (ready < 2) std::this_thread::yield();
            // Each workstation opens its own store inside its thread, after the barrier.
            const auto store = OpenPgRegistryStore(conninfo, "");
            for (int i = 0; i < kNumbers; ++i) {
                const std::string number = (id == 0 ? "n-" : "N-") + std::to_string(i);
                try {
                    InsertRows(*store, {number});
                    ++t.inserted;
                } catch (const DuplicateNumberError&) {
                    ++t.refused;
                }
            }
        } catch (const std::exception& e) {
            t.failure = e.what();
        }
    };
    std::thread first(workstation, 0), second(workstation, 1);
    first.join();
    second.join();

    for (const Tally& t : tallies) EXPECT_EQ(t.failure, "");
    // 200 inserted plus 200 refused accounts for all 400 attempts.
    EXPECT_EQ(tallies[0].inserted + tallies[1].inserted, kNumbers);
    EXPECT_EQ(tallies[0].refused + tallies[1].refused, kNumbers);
    std::set<std::string> keys;
    // Upper-casing what was read back folds "n-5" and "N-5" into one key. 200 distinct keys means
    // no number was stored twice in different cases.
    for (const std::string& n : Numbers(*OpenPgRegistryStore(conninfo, "")))
        keys.insert(UpperCase(n));
    EXPECT_EQ(keys.size(), static_cast<size_t>(kNumbers));
}

}  // namespace
}  // namespace dvk::test
