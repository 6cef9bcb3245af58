/*
 * Builds a fully populated two-sash TdvkConstruction for round-trip tests, and BytesOf serialises
 * a position so that two of them can be compared by their written bytes. SamplePosition builds the
 * contour first and then sets the position fields, side flags and a handle on the left sash.
 * Finally it gives each sash a complect and two material rows through FillComplect, which tells
 * the sashes apart by main complect and image.
 */
#pragma once
// A two-sash position with something in every stored field: arcs, side attributes, handle
// marks, complects with items, properties and additional complects, material rows, notes.
#include <memory>

#include "common/memory_stream.h"
#include "common/money.h"
#include "model/construction.h"

namespace dvk::test {

// The position's record in the current layout: equal bytes mean equal stored values.
inline std::string BytesOf(const TdvkConstruction& pos) {
    TSpecStream s;
    pos.Write(s);
    return s.Bytes();
}

// Replaces any complect the sash had but appends to MatList, so a second call on the same sash
// leaves four material rows.
inline void FillComplect(TdvkFlugel& sash, const std::string& main, int32_t image) {
    auto comp = std::make_unique<TdvkFurnComp>(&sash);
    comp->FurnSys = "100";
    comp->ProfSys = "SP1";
    comp->Color = "СЕР";
    comp->MainComplect = main;
    comp->HingeComplect = "HINGE";
    comp->HandleComplect = "HANDLE";
    comp->LockComplect = "LOCK";
    comp->CylinderComplect = "CYL";
    comp->DriveComplect = "DRIVE";
    comp->LatchComplect = "LATCH";
    comp->MainImage = image;
    comp->HandleImage = 2, comp->HingeImage = 20, comp->DriveImage = 4, comp->ReservedImage = -1;
    comp->HandleColor = 0x123456, comp->HingeColor = 0xABCDEF, comp->DriveColor = 7;
    comp->ReservedColor = 0;
    comp->UserHandleHeight = 1050;
    comp->UseUserHandleHeight = true;
    comp->Properties = {"0=25", "1=31"};
    comp->ExtraComplects = {"EXTRA-1", "Доп. комплект"};
    // The two items differ in name, length (1250.5 against 0) and the last two integers (2, 3
    // against 3, 2), so swapping or merging them changes the bytes.
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<TdvkFurnItem>(comp.get());
        item->SetItem(i == 0 ? "ROD-1" : "Петля 2", main, "правило " + std::to_string(i),
                      i == 0 ? 1250.5f : 0, "комментарий", 2 + i, 3 - i);
        item->Reserved2 = 9;
        comp->Items.push_back(std::move(item));
    }
    sash.FurnComp = std::move(comp);
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_unique<TdvkMatListItem>();
        row->ID = i == 0 ? "ROD-1" : "Петля 2";
        // Values depend on the row index: quantities 2.501 and 3.501, prices 123456 and 123457
        // units, amounts 308763 and 308764.
        row->Quantity = 2.501f + i;
        row->Price = row->DiscPrice = Money::FromUnits(123456 + i);
        row->Amount = Money::FromUnits(308763 + i);
        row->ReservedFloat = 0.25f;
        row->ReservedMoney = Money::FromUnits(1);
        sash.MatList.push_back(std::move(row));
    }
}

inline std::unique_ptr<TdvkConstruction> SamplePosition() {
    auto pos = std::make_unique<TdvkConstruction>();
    // Flugel1, Flugel2 and their Lines are dereferenced only after this call.
    pos->BuildContour({.Width = 1200,
                       .Height = 1400,
                       .Kind = ShapeKind::TwoLeftMain,
                       .HX = 500,
                       .HY = 700,
                       .R1 = 566.7f,
                       .R2 = 566.7f},
                      201);
    pos->Active = false;
    pos->PosNo = "001a";
    pos->Name = "Окно: Комплект штульповый";
    pos->Number = 3;
    pos->ObjectType = ProductType::DoorWithThreshold;
    pos->FurnSys = "100";
    pos->ProfSys = "SP1";
    pos->Color = "СЕР";
    pos->FalzType = 101;
    pos->StulpType = 302;
    pos->FlugelType = 401;
    pos->ProfWidth = 68.5f;
    pos->ProfThickness = 0.1f;
    pos->Note = {"первая", "", "третья"};
    pos->Price = Money::FromUnits(1501234);
    TdvkFlugel& left = *pos->Flugel1;
    // Side 2 of the left sash opens and carries the handle placed below at 700; side 0 is banded
    // and side 3 driven, so each side flag is stored non-default somewhere.
    left.Lines[2]->OpenMode = true;
    left.Lines[2]->RotSide = 0;
    left.Lines[2]->Handled = true;
    left.Lines[0]->Banded = true;
    left.Lines[3]->Drived = true;
    left.PlaceHandle(2, 700, 0);
    // The second sash differs from the first in its DornType (202) as well as in its complect
    // (MAIN-R, image 5).
    pos->Flugel2->DornType = 202;
    FillComplect(left, "MAIN-L", 3);
    FillComplect(*pos->Flugel2, "MAIN-R", 5);
    return pos;
}

}  // namespace dvk::test
