#pragma once
// WriteTransaction: the writes of one operation on a store, made as a whole. Beginning it
// takes the store's write lock at once (so that two programs sharing a folder queue here
// instead of failing half-way through); Commit makes every write of the scope durable
// together; leaving the scope without Commit undoes every one of them, and the Tables of
// the store forget the rows they had read from the undone state. A process killed or a
// machine stopped before Commit leaves the store exactly as it was before the transaction
// (SQLite's rollback journal is replayed by the next opening).
//
// Does not nest: beginning one while the store is inside a transaction raises dvk::Error. So
// does beginning one on a store that another program has built anew (renamed a new file over)
// since this Database opened it, instead of writing into the replaced file. Commit seals the
// store again (store_seal.h).
// Commit failing (the disk is full, the store is locked longer than the busy timeout) raises
// dvk::Error with the store's reason, and the writes are undone.
namespace dvk {

class Database;

class WriteTransaction {
public:
    explicit WriteTransaction(Database& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit();

private:
    void Rollback() noexcept;

    Database& db_;
    bool open_ = false;
};

}  // namespace dvk
