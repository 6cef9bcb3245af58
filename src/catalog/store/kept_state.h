#pragma once
// KeptState: whether what a caller keeps of its own reads of some stored tables, beside what the
// tables keep themselves (row_cache.h), still holds. It holds under the same rules: things may be
// kept and reused only while a ReadTransaction is open, and what was kept is dropped when the
// store's snapshot or the write generation of one of the tables has changed since.
#include <cstdint>
#include <string>
#include <vector>

namespace dvk {

class DatabaseCore;

class KeptState {
public:
    // baseNames: the stored tables the kept things were read from ("FrnItem").
    KeptState(DatabaseCore& core, const std::vector<std::string>& baseNames);

    enum class Check {
        Off,      // outside read transactions: nothing may be kept or reused now
        Same,     // what was kept holds
        Changed,  // what was kept must be dropped; what is read now may be kept
    };
    // Makes the present state the one kept things belong to.
    Check Now();

private:
    uint64_t Stamp() const;

    DatabaseCore& core_;
    std::vector<const uint64_t*> generations_;
    uint64_t snapshot_ = ~uint64_t{0};
    uint64_t stamp_ = 0;
};

}  // namespace dvk
