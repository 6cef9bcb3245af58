#pragma once
// The side attributes of a sash (which side opens, about which side it turns, where the
// handle, the hinges and a drive sit) follow its main complect's FrnSide rows. Every
// assignment of a choice to a sash refreshes them here; removing a complect resets them.
#include "model/model_catalog.h"

namespace dvk {

class TdvkFlugel;

// Refreshes the sash's complect and sides from the catalog:
// - a complect without any code or additional complect is reset (Reset) and the sides stay;
// - otherwise its pictures and screen colours are computed, and
//   - with a main complect, each side that has a FrnSide row takes the row's opening (and,
//     when it opens, its rotation side), hinges, drive and handle; a side is handled only when
//     a handle complect is chosen or the main picture is 1 to 5, and its handle sits at the
//     user's height when fixed, else at the middle of the side. Rows for sides the contour
//     does not have are ignored; sides without a row keep their attributes;
//   - without one, every side is reset (ResetSides with the handle).
// Does nothing for a sash without complect.
void ApplySideAttributes(TdvkFlugel& sash, ModelCatalog& catalog);

// Every side: not opening, no rotation side (-1), no handle, hinges or drive. The handle
// position and mark are cleared too only when withHandle: a complect that is removed leaves
// them, as the sash's earlier choice placed them.
void ResetSides(TdvkFlugel& sash, bool withHandle);

}  // namespace dvk
