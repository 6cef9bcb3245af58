#pragma once
// The seal of a store file: a CRC-32 of the whole file, kept in the file's own header, so that
// damage SQLite does not notice itself (a flipped byte in a row) is found when the store is
// opened. CRC-32 finds every damage of up to 32 adjacent bits for certain, and any other with
// all but a 2^-32 chance.
//
// The header's application id holds the CRC and its user version says whether the CRC is
// current. Every committed write leaves the store unsealed (WriteTransaction marks it inside
// the transaction) and seals it again right after the commit, so a program that ends between
// the two leaves an unsealed store, not a broken seal. The CRC leaves out the header bytes
// that a commit changes by itself (change counter, version numbers) and the seal's own bytes.
#include <cstdint>

namespace dvk {

class DatabaseCore;

enum class SealState {
    Sound,     // sealed, and the file matches its seal
    Broken,    // sealed, and the file differs from its seal: damaged
    Unsealed,  // never sealed, or a write ended before its seal: unverified
};

// Checks the seal. The caller holds a read transaction (or owns the file alone).
[[nodiscard]] SealState CheckSeal(DatabaseCore& core);
// Marks the store unsealed; inside the caller's write transaction.
void MarkUnsealed(DatabaseCore& core);
// Seals the store as it is committed now. The caller holds no transaction; the seal is
// written in one of its own, which excludes every other writer while the file is read.
void Seal(DatabaseCore& core);
// Seals a store file that nobody else can reach (a store being built), outside transactions.
void SealPrivate(DatabaseCore& core);

}  // namespace dvk
