#pragma once
// Applying positions' stored fittings choices again, as `dorvani-cli expand` does for a whole
// order: each position exactly as confirming the fittings dialog with its own choice does
// (SetComplectRestoring with StoredChoice and StoredSet), a position that fails restored as it
// was with its message reported, the others going on.
//
// A batch reads the catalog in one read transaction: the store is locked once and looked at
// once for a change by another program, not once per position. When that transaction cannot
// be begun (the store held by another program too long), each position meets the store on its
// own and reports what it finds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dvk {

struct Workspace;
struct ProfileColors;
class PriceSource;
class TdvkConstruction;

// The position's own choice applied again; the message when it failed (the position is then
// as it was).
std::optional<std::string> ReapplyStoredChoice(Workspace& ws, TdvkConstruction& pos,
                                               const ProfileColors& colors, PriceSource& prices);

// Told after each position, with its message when it failed.
using PositionDone =
    std::function<void(TdvkConstruction& pos, const std::optional<std::string>& error)>;

// ReapplyStoredChoice for every position, in order. Returns whether all of them succeeded.
bool ReapplyStoredChoices(Workspace& ws, const std::vector<TdvkConstruction*>& positions,
                          const ProfileColors& colors, PriceSource& prices,
                          const PositionDone& done);

}  // namespace dvk
