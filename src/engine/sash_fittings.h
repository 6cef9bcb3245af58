#pragma once
// Expansion of a sash's whole fittings choice into its fitting items: the entry point of the
// selection engine.
//
// ExpandSashFittings looks up the sash's parameter record (rebate, backset, opening type,
// stulp type of its construction), then expands the main complect, the handle, hinge, lock,
// cylinder, closer and bolt complects and every additional complect, in this order
// (complect_expansion.h), adds strike plates, covers and accessories (derived_passes.h),
// removes the items whose count is 0 and sorts the items by article code (cp1251 byte order;
// items with equal codes keep the order they were added in). Items are appended to the list
// the complect already has.
//
// In debug mode (Workspace::DebugMode) every addition is a new item that keeps its trail;
// otherwise equal items merge and carry no trail.
//
// On any error (dvk::Error with the system's message: a missing list entry, no backset, no
// rebate parameters, a complect missing, any message of a rule or an article) the complect is
// left without items and the error goes on to the caller. The sash's handle heights may have
// been changed by the rules that ran before the error.
//
// A two-sash construction must expand its main sash first: rules of the other sash read the
// main sash's items (UseIfArt), side lengths and handle heights (FFGA).
namespace dvk {

struct Workspace;
struct ProfileColors;
class TdvkFurnComp;

void ExpandSashFittings(Workspace& ws, TdvkFurnComp& comp, const ProfileColors& colors);

// Empties the complect's items and expands them again.
void RebuildItems(Workspace& ws, TdvkFurnComp& comp, const ProfileColors& colors);

}  // namespace dvk
