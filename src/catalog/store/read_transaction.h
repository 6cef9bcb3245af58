#pragma once
// ReadTransaction: one read transaction over a store for a scope. Outside a transaction every
// statement takes and drops the store file's lock (and looks for a journal left by a crash),
// which costs more than the lookup itself when a burst of lookups runs, as the expansion of a
// sash does. Inside it, the lock is taken once and the rows read are one consistent state, so
// tables keep the rows they have read and the answers of their lookups, and use them again in
// later transactions as long as no other connection has changed the store in between (a
// write through this connection drops what its table kept). Outside a transaction every read
// goes to the file.
//
// Nests: a ReadTransaction opened while a transaction is already open does nothing. The scope
// must not write; leaving it ends the transaction in every case. A store that cannot be read
// (locked by a writer longer than the busy timeout) raises dvk::Error with the store's reason.
namespace dvk {

class Database;

class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool owned_ = false;
};

}  // namespace dvk
