/*
 * Reapplies stored fittings choices one position at a time. ReapplyStoredChoice turns a position's
 * failure into its message, and ReapplyStoredChoices runs it for every position inside one read
 * transaction when that transaction can be begun.
 */
#include "engine/stored_choices.h"

#include "catalog/store/read_transaction.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "engine/complect_assign.h"
#include "model/construction.h"

namespace dvk {

std::optional<std::string> ReapplyStoredChoice(Workspace& ws, TdvkConstruction& pos,
                                               const ProfileColors& colors, PriceSource& prices) {
    try {
        SetComplectRestoring(ws, pos, StoredChoice(pos), StoredSet(*pos.Flugel1),
                             StoredSet(*pos.Flugel2), colors, prices);
    } catch (const std::exception& e) {
        // Any std::exception from the reapplication is returned as its message instead of being
        // thrown.
        return std::string(e.what());
    }
    return std::nullopt;
}

bool ReapplyStoredChoices(Workspace& ws, const std::vector<TdvkConstruction*>& positions,
                          const ProfileColors& colors, PriceSource& prices,
                          const PositionDone& done) {
    // Kept in an optional so that a failed begin leaves no transaction; a transaction that begins
    // lives until the function returns, covering all positions.
    std::optional<ReadTransaction> reading;
    try {
        reading.emplace(ws.catalog.Db());
    } catch (const Error&) {
        // Every position reports the store's message itself.
    }
    bool all = true;
    for (TdvkConstruction* pos : positions) {
        const std::optional<std::string> error = ReapplyStoredChoice(ws, *pos, colors, prices);
        // A failure does not stop the loop; done is called for every position, failed or not.
        all = all && !error;
        done(*pos, error);
    }
    return all;
}

}  // namespace dvk
