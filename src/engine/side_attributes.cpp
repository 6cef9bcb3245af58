/*
 * Applies the main complect's FrnSide rows to the sash's sides. ApplySideAttributes decides
 * whether the complect is reset, the sides are reset, or the rows are applied, and ApplySideRow
 * writes one row onto its side. ResetSides clears every side.
 */
#include "engine/side_attributes.h"

#include "common/values.h"
#include "model/flugel.h"

namespace dvk {
namespace {

bool MainPictureHasHandle(int32_t image) { return image >= 1 && image <= 5; }

void ApplySideRow(TdvkFlugel& sash, const TdvkFurnComp& comp, const ComplectSide& row) {
    // Row sides are 1-based; a row whose side the contour lacks is skipped without error.
    const int i = row.Side - 1;
    if (i < 0 || i >= sash.SideCount()) return;
    TdvkLine& side = *sash.Lines[i];
    side.OpenMode = row.OpenMode;
    // The row's rotation side is 1-based and is stored 0-based; a side that does not open keeps
    // its earlier RotSide.
    if (side.OpenMode) side.RotSide = row.RotSide - 1;
    side.Handled =
        row.Handled && (!comp.HandleComplect.empty() || MainPictureHasHandle(comp.MainImage));
    // For example, a side of 1235 mm with no fixed user height gets 617.5, which rounds half away
    // from zero to 618.
    const int32_t at = comp.UseUserHandleHeight ? comp.UserHandleHeight
                                                : RoundHalfAway(sash.SideLengthMm(i) / 2.0);
    // An unhandled side gets position 0 and no handle mark.
    sash.PlaceHandle(i, side.Handled ? at : 0, row.HandleDirect);
    side.Banded = row.Banded;
    side.Drived = row.Drived;
}

}  // namespace

void ResetSides(TdvkFlugel& sash, bool withHandle) {
    for (const auto& side : sash.Lines) {
        side->OpenMode = false;
        side->RotSide = -1;
        side->Handled = side->Banded = side->Drived = false;
        if (withHandle) side->HandlePos = side->HandleMarkX = side->HandleMarkY = 0;
    }
}

void ApplySideAttributes(TdvkFlugel& sash, ModelCatalog& catalog) {
    TdvkFurnComp* comp = sash.FurnComp.get();
    if (!comp) return;
    if (comp->IsEmpty()) {
        // An empty complect is reset, but the sides keep their current attributes.
        comp->Reset();
        return;
    }
    // Pictures are computed before the rows are applied, since ApplySideRow reads comp.MainImage.
    comp->ComputePictures(catalog);
    if (comp->MainComplect.empty()) {
        ResetSides(sash, true);
        return;
    }
    for (const ComplectSide& row : catalog.GetComplectSides(comp->MainComplect))
        ApplySideRow(sash, *comp, row);
}

}  // namespace dvk
