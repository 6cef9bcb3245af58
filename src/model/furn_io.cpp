// The complect and item records of the order file (see model/file_versions.h).
#include "common/memory_stream.h"
#include "common/value_codec.h"
#include "common/version.h"
#include "model/file_versions.h"
#include "model/furn_comp.h"
#include "model/record_io.h"

namespace dvk {

// Every field is written unconditionally, in the order Read consumes them, so reading this layout
// back needs a version that admits History, Comment and the side block.
void TdvkFurnItem::Write(TSpecStream& s) const {
    WriteString(s, ID);
    WriteFloat(s, Length);
    WriteInt(s, Count);
    WriteString(s, History);
    WriteString(s, Comment);
    WriteInt(s, SideNo);
    WriteInt(s, Reserved1);
    WriteInt(s, Reserved2);
    WriteInt(s, Reserved3);
    WriteString(s, ParentComplect);
}

void TdvkFurnItem::Read(TSpecStream& s, std::string_view version) {
    ID = ReadString(s);
    Length = ReadFloat(s);
    Count = ReadInt(s);
    // Files older than the threshold have no History bytes, so the stream is not advanced and the
    // field is left empty.
    History = VersionAtLeast(version, kVersionItemHistory) ? ReadString(s) : std::string();
    Comment = VersionAtLeast(version, kVersionItemComment) ? ReadString(s) : std::string();
    // The side block is reset first, so an item read from an older file keeps no values from an
    // earlier read; its five fields stand or fall together under one version check.
    SideNo = Reserved1 = Reserved2 = Reserved3 = 0;
    ParentComplect.clear();
    if (VersionAtLeast(version, kVersionItemSide)) {
        SideNo = ReadInt(s);
        Reserved1 = ReadInt(s);
        Reserved2 = ReadInt(s);
        Reserved3 = ReadInt(s);
        ParentComplect = ReadString(s);
    }
}

// The layout is twelve strings and values, nine integers, two string lists, then an item count
// followed by the items; Read mirrors it exactly, so a change here must be made there too.
void TdvkFurnComp::Write(TSpecStream& s) const {
    WriteString(s, FurnSys);
    WriteString(s, ProfSys);
    WriteString(s, Color);
    WriteString(s, MainComplect);
    WriteString(s, HingeComplect);
    WriteString(s, HandleComplect);
    WriteInt(s, UserHandleHeight);
    WriteBool(s, UseUserHandleHeight);
    WriteString(s, LockComplect);
    WriteString(s, CylinderComplect);
    WriteString(s, DriveComplect);
    WriteString(s, LatchComplect);
    // The order of this list fixes the order on file and must match the pointer list in Read.
    for (int32_t v : {MainImage, HandleImage, HingeImage, DriveImage, ReservedImage, HandleColor,
                      HingeColor, DriveColor, ReservedColor})
        WriteInt(s, v);
    WriteStrings(s, Properties);
    WriteStrings(s, ExtraComplects);
    WriteInt(s, static_cast<int32_t>(Items.size()));
    for (const auto& item : Items) item->Write(s);
}

void TdvkFurnComp::Read(TSpecStream& s, std::string_view version) {
    FurnSys = ReadString(s);
    ProfSys = ReadString(s);
    Color = ReadString(s);
    MainComplect = ReadString(s);
    HingeComplect = ReadString(s);
    HandleComplect = ReadString(s);
    UserHandleHeight = ReadInt(s);
    UseUserHandleHeight = ReadBool(s);
    LockComplect = ReadString(s);
    CylinderComplect = ReadString(s);
    DriveComplect = ReadString(s);
    LatchComplect = ReadString(s);
    for (int32_t* v : {&MainImage, &HandleImage, &HingeImage, &DriveImage, &ReservedImage,
                       &HandleColor, &HingeColor, &DriveColor, &ReservedColor})
        *v = ReadInt(s);
    Properties = ReadStrings(s);
    ExtraComplects = ReadStrings(s);
    // ReadRecordCount rejects a negative or oversized count before the vector is allocated.
    std::vector<std::unique_ptr<TdvkFurnItem>> items(ReadRecordCount(s));
    for (auto& item : items) {
        item = std::make_unique<TdvkFurnItem>(this);
        item->Read(s, version);
    }
    // Items are read into a local vector first, so a read error thrown midway leaves the old Items
    // untouched, though the fields above are already overwritten.
    ClearItems();
    Items = std::move(items);
}

}  // namespace dvk
