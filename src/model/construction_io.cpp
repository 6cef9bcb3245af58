// The position, sash and side records of the order file (see model/file_versions.h for the
// version dates). Writers produce the current layout; readers follow the file's version.
#include <string>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/owned_list.h"
#include "common/value_codec.h"
#include "common/version.h"
#include "model/construction.h"
#include "model/file_versions.h"
#include "model/record_io.h"

namespace dvk {

// The field order here is the side record layout and must match Read; StartPoint and EndPoint are
// not written and are restored by LinkSides.
void TdvkLine::Write(TSpecStream& s) const {
    WriteFloat(s, R1);
    WriteFloat(s, R2);
    WriteFloat(s, CenterX);
    WriteFloat(s, CenterY);
    WriteBool(s, OpenMode);
    WriteInt(s, RotSide);
    WriteBool(s, Handled);
    WriteBool(s, Banded);
    WriteBool(s, Drived);
    WriteInt(s, HandlePos);
    WriteInt(s, HandleMarkX);
    WriteInt(s, HandleMarkY);
}

void TdvkLine::Read(TSpecStream& s) {
    R1 = ReadFloat(s);
    R2 = ReadFloat(s);
    CenterX = ReadFloat(s);
    CenterY = ReadFloat(s);
    OpenMode = ReadBool(s);
    RotSide = ReadInt(s);
    Handled = ReadBool(s);
    Banded = ReadBool(s);
    Drived = ReadBool(s);
    HandlePos = ReadInt(s);
    HandleMarkX = ReadInt(s);
    HandleMarkY = ReadInt(s);
}

void TdvkFlugel::Write(TSpecStream& s) const {
    // Corner count and each corner's X and Y, then side count and sides, DornType, a flag for the
    // complect, and the material rows with their count; Read follows this order.
    WriteInt(s, static_cast<int32_t>(Points.size()));
    for (const auto& p : Points) {
        WriteInt(s, p->X);
        WriteInt(s, p->Y);
    }
    WriteInt(s, static_cast<int32_t>(Lines.size()));
    for (const auto& l : Lines) l->Write(s);
    WriteInt(s, DornType);
    WriteBool(s, FurnComp != nullptr);
    if (FurnComp) FurnComp->Write(s);
    WriteInt(s, static_cast<int32_t>(MatList.size()));
    for (const auto& row : MatList) row->Write(s);
}

void TdvkFlugel::Read(TSpecStream& s, std::string_view version) {
    // Everything is read aside and taken over at the end, so a damaged record leaves the sash
    // as it was.
    std::vector<std::unique_ptr<TdvkPoint>> points(ReadRecordCount(s));
    for (auto& p : points) {
        p = std::make_unique<TdvkPoint>(this);
        p->X = ReadInt(s);
        p->Y = ReadInt(s);
    }
    const int32_t sides = ReadRecordCount(s);
    // Each side links corner k to corner k + 1, so more sides than corners cannot all be linked;
    // e.g. 4 corners with 5 sides is rejected before any side is read.
    if (sides > static_cast<int32_t>(points.size()))
        throw ReadError("Число сторон створки (" + std::to_string(sides) +
                        ") больше числа её углов (" + std::to_string(points.size()) + ")");
    std::vector<std::unique_ptr<TdvkLine>> lines(sides);
    for (auto& l : lines) {
        l = std::make_unique<TdvkLine>(this);
        l->Read(s);
    }
    // Files older than kVersionSashBackset carry no per-sash backset; 0 stands until
    // TdvkConstruction::ReadFields copies the position's value in.
    const int32_t dorn = VersionAtLeast(version, kVersionSashBackset) ? ReadInt(s) : 0;
    std::unique_ptr<TdvkFurnComp> comp;
    if (ReadBool(s)) {
        comp = std::make_unique<TdvkFurnComp>(this);
        comp->Read(s, version);
    }
    TdvkMatList rows(ReadRecordCount(s));
    for (auto& row : rows) {
        row = std::make_unique<TdvkMatListItem>();
        row->Read(s);
    }

    // Nothing of this sash has changed before this point; the old contour is freed only now, and
    // LinkSides reconnects the new sides to the new corners.
    SetMatList(std::move(rows));
    FurnComp = std::move(comp);
    ClearContour();
    Points = std::move(points);
    Lines = std::move(lines);
    LinkSides();
    DornType = dorn;
}

void TdvkConstruction::Write(TSpecStream& s) const {
    // Fields go in ConstructionFields order, the two enums as single bytes, then both sashes even
    // when only one is used.
    WriteBool(s, Active);
    WriteString(s, PosNo);
    WriteString(s, Name);
    WriteInt(s, Number);
    WriteByte(s, static_cast<uint8_t>(ObjectType));
    WriteString(s, FurnSys);
    WriteString(s, ProfSys);
    WriteString(s, Color);
    WriteInt(s, FalzType);
    WriteInt(s, StulpType);
    WriteFloat(s, ProfWidth);
    WriteFloat(s, ProfThickness);
    WriteInt(s, FlugelType);
    WriteMoney(s, Price);
    WriteStrings(s, Note);
    WriteByte(s, static_cast<uint8_t>(FlugelMode));
    Flugel1->Write(s);
    Flugel2->Write(s);
}

void TdvkConstruction::Read(TSpecStream& s, std::string_view version) {
    // The record is read into a separate position sharing Order; only a complete read is swapped
    // in, and the old sashes leave with the temporary.
    TdvkConstruction read(Order);
    read.ReadFields(s, version);
    TakeContents(read);
}

void TdvkConstruction::ReadFields(TSpecStream& s, std::string_view version) {
    const bool hasCodes = VersionAtLeast(version, kVersionDefaultCodes);
    const bool sashBackset = VersionAtLeast(version, kVersionSashBackset);
    Active = ReadBool(s);
    PosNo = ReadString(s);
    Name = ReadString(s);
    Number = ReadInt(s);
    ObjectType = static_cast<ProductType>(ReadByte(s));
    FurnSys = ReadString(s);
    ProfSys = ReadString(s);
    Color = ReadString(s);
    // Before kVersionDefaultCodes two texts follow Color; they are read and dropped to keep the
    // stream aligned.
    if (!hasCodes) {
        ReadString(s);  // two texts of the older generation, no longer used
        ReadString(s);
    }
    FalzType = ReadInt(s);
    // Older files store one backset on the position, right after FalzType; it is applied to both
    // sashes at the end, overriding the 0 their own reads set.
    const int32_t positionBackset = sashBackset ? 0 : ReadInt(s);
    StulpType = ReadInt(s);
    ProfWidth = ReadFloat(s);
    ProfThickness = ReadFloat(s);
    FlugelType = ReadInt(s);
    Price = ReadMoney(s);
    Note = ReadStrings(s);
    FlugelMode = static_cast<SashMode>(ReadByte(s));
    Flugel1->Read(s, version);
    Flugel2->Read(s, version);
    if (!sashBackset) Flugel1->DornType = Flugel2->DornType = positionBackset;
}

void TdvkConstruction::TakeContents(TdvkConstruction& other) {
    // Only the ConstructionFields part is moved; Order stays as it was.
    static_cast<ConstructionFields&>(*this) = std::move(static_cast<ConstructionFields&>(other));
    Flugel1.swap(other.Flugel1);
    Flugel2.swap(other.Flugel2);
    // The swapped sashes still point at their former owner, and OtherFlugel reads Construction, so
    // both pairs are re-pointed.
    Flugel1->Construction = Flugel2->Construction = this;
    other.Flugel1->Construction = other.Flugel2->Construction = &other;
    // A half-finished complect iteration would otherwise reach the new second sash.
    complectIterArmed_ = false;
}

}  // namespace dvk
