/*
 * Tells whether reads kept for some stored tables still hold, by comparing the core's snapshot and
 * the sum of their write generations with those recorded at the last Now.
 */
#include "catalog/store/kept_state.h"

#include "catalog/store/database_core.h"

namespace dvk {

KeptState::KeptState(DatabaseCore& core, const std::vector<std::string>& baseNames) : core_(core) {
    for (const std::string& name : baseNames) generations_.push_back(&core.WriteGeneration(name));
}

uint64_t KeptState::Stamp() const {
    // Generations only grow, so their sum changes whenever one of them does.
    uint64_t sum = 0;
    for (const uint64_t* g : generations_) sum += *g;
    return sum;
}

KeptState::Check KeptState::Now() {
    if (!core_.KeepsReads()) return Check::Off;
    const uint64_t stamp = Stamp();
    // Since snapshot_ starts at ~0, the first check reports Changed unless the core's snapshot
    // equals that.
    if (snapshot_ == core_.Snapshot() && stamp_ == stamp) return Check::Same;
    snapshot_ = core_.Snapshot();
    stamp_ = stamp;
    return Check::Changed;
}

}  // namespace dvk
