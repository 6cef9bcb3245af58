/*
 * Checks how a position is stored. A hand-written image of each layout generation must read back
 * to the sample as that generation can hold it. The current generation must equal the writer's
 * bytes byte for byte. Reading must rebuild the links between position, sashes, points, lines,
 * complects and items. Damaged input must throw ReadError and leave the object as it was. The
 * HandWrite functions follow the record's order field by field, so any change to that order or to
 * the stored fields makes these tests fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/value_codec.h"
#include "model/construction.h"
#include "model/currency_io.h"
#include "model/file_versions.h"
#include "support/sample_order_file.h"
#include "support/sample_position.h"

namespace dvk {
namespace {

using ::testing::HasSubstr;

// What a layout generation stores, written out here value by value so that the reader is
// checked against the layout itself rather than against our own writer.
// The order file's layout generations, shared with the order file tests.
using Layout = test::OrderLayout;

// An item always stores its ID, length and count. History, comment and the side block follow only
// in generations whose flags include them.
void HandWriteItem(TSpecStream& s, const TdvkFurnItem& it, const Layout& l) {
    WriteString(s, it.ID);
    WriteDouble(s, it.Length);
    WriteInt(s, it.Count);
    if (l.history) WriteString(s, it.History);
    if (l.comment) WriteString(s, it.Comment);
    if (l.itemSide) {
        WriteInt(s, it.SideNo);
        WriteInt(s, it.Reserved1);
        WriteInt(s, it.Reserved2);
        WriteInt(s, it.Reserved3);
        WriteString(s, it.ParentComplect);
    }
}

// The complect's strings and integers are written in a fixed order. Properties and ExtraComplects
// are each joined into one string, and the item count comes before the items.
void HandWriteComplect(TSpecStream& s, const TdvkFurnComp& c, const Layout& l) {
    for (const std::string* t :
         {&c.FurnSys, &c.ProfSys, &c.Color, &c.MainComplect, &c.HingeComplect, &c.HandleComplect})
        WriteString(s, *t);
    WriteInt(s, c.UserHandleHeight);
    WriteBool(s, c.UseUserHandleHeight);
    for (const std::string* t :
         {&c.LockComplect, &c.CylinderComplect, &c.DriveComplect, &c.LatchComplect})
        WriteString(s, *t);
    for (int32_t v : {c.MainImage, c.HandleImage, c.HingeImage, c.DriveImage, c.ReservedImage,
                      c.HandleColor, c.HingeColor, c.DriveColor, c.ReservedColor})
        WriteInt(s, v);
    WriteString(s, JoinLines(c.Properties));
    WriteString(s, JoinLines(c.ExtraComplects));
    WriteInt(s, static_cast<int32_t>(c.Items.size()));
    for (const auto& it : c.Items) HandWriteItem(s, *it, l);
}

// Points are written as a count followed by X,Y pairs. Each line stores its two radii and centre
// as doubles, then its flags and handle values. A bool saying whether a complect exists comes
// before the complect itself.
void HandWriteSash(TSpecStream& s, const TdvkFlugel& f, const Layout& l) {
    WriteInt(s, static_cast<int32_t>(f.Points.size()));
    for (const auto& p : f.Points) WriteInt(s, p->X), WriteInt(s, p->Y);
    WriteInt(s, static_cast<int32_t>(f.Lines.size()));
    for (const auto& ln : f.Lines) {
        for (float v : {ln->R1, ln->R2, ln->CenterX, ln->CenterY}) WriteDouble(s, v);
        WriteBool(s, ln->OpenMode);
        WriteInt(s, ln->RotSide);
        WriteBool(s, ln->Handled);
        WriteBool(s, ln->Banded);
        WriteBool(s, ln->Drived);
        WriteInt(s, ln->HandlePos);
        WriteInt(s, ln->HandleMarkX);
        WriteInt(s, ln->HandleMarkY);
    }
    // Only generations with sashBackset store the backset here, once per sash; older ones store it
    // once per position, in HandWritePosition.
    if (l.sashBackset) WriteInt(s, f.DornType);
    WriteBool(s, f.FurnComp != nullptr);
    if (f.FurnComp) HandWriteComplect(s, *f.FurnComp, l);
    WriteInt(s, static_cast<int32_t>(f.MatList.size()));
    for (const auto& r : f.MatList) {
        WriteString(s, r->ID);
        WriteDouble(s, r->Quantity);
        WriteMoney(s, r->Price);
        WriteDouble(s, r->ReservedFloat);
        WriteMoney(s, r->ReservedMoney);
        WriteMoney(s, r->DiscPrice);
        WriteMoney(s, r->Amount);
    }
}

void HandWritePosition(TSpecStream& s, const TdvkConstruction& p, const Layout& l) {
    WriteBool(s, p.Active);
    WriteString(s, p.PosNo);
    WriteString(s, p.Name);
    WriteInt(s, p.Number);
    WriteByte(s, static_cast<uint8_t>(p.ObjectType));
    WriteString(s, p.FurnSys);
    WriteString(s, p.ProfSys);
    WriteString(s, p.Color);
    // Generations without defaultCodes carry two more strings at this point. Their text is not
    // part of the position that is read back.
    if (!l.defaultCodes) WriteString(s, "устар. 1"), WriteString(s, "устар. 2");
    WriteInt(s, p.FalzType);
    // This is the position's single backset, taken from Flugel1. SampleAsStoredIn sets it to 203
    // in both sashes, so the choice of sash does not matter.
    if (!l.sashBackset) WriteInt(s, p.Flugel1->DornType);
    WriteInt(s, p.StulpType);
    WriteDouble(s, p.ProfWidth);
    WriteDouble(s, p.ProfThickness);
    WriteInt(s, p.FlugelType);
    WriteMoney(s, p.Price);
    WriteString(s, JoinLines(p.Note));
    WriteByte(s, static_cast<uint8_t>(p.FlugelMode));
    // Flugel1 and then Flugel2, each written in full.
    HandWriteSash(s, *p.Flugel1, l);
    HandWriteSash(s, *p.Flugel2, l);
}

// The sample as a file of that generation can hold it.
std::unique_ptr<TdvkConstruction> SampleAsStoredIn(const Layout& l) {
    // The sample's sashes have backsets 201 and 202. A generation with one backset per position
    // can only give both sashes the same value.
    auto pos = test::SamplePosition();
    for (TdvkFlugel* f : {pos->Flugel1.get(), pos->Flugel2.get()}) {
        if (!l.sashBackset) f->DornType = 203;  // one backset for the whole position
        for (auto& it : f->FurnComp->Items) {
            // Fields that a generation does not store read back as their defaults, so the expected
            // sample clears or zeroes them as well.
            if (!l.history) it->History.clear();
            if (!l.comment) it->Comment.clear();
            if (!l.itemSide) {
                it->SideNo = it->Reserved1 = it->Reserved2 = it->Reserved3 = 0;
                it->ParentComplect.clear();
            }
        }
    }
    return pos;
}

// Every stored value unlike its default and, where its type allows, unlike the others of its
// type. The names bind the fields in declaration order, so a field added to ConstructionFields
// stops this from compiling until it gets a value here.
ConstructionFields EveryFieldSet() {
    ConstructionFields f;
    auto& [active, posNo, name, number, objectType, furnSys, profSys, color, falzType, stulpType,
           profWidth, profThickness, flugelType, price, note, flugelMode] = f;
    active = false;
    posNo = "001a", name = "окно", furnSys = "ФС", profSys = "ПС", color = "ЦВ";
    number = 3, falzType = 101, stulpType = 302, flugelType = 401;
    objectType = ProductType::DoorWithThreshold;
    profWidth = 68.5f, profThickness = 0.1f;
    price = Money::FromUnits(1234567);
    note = {"первая", "", "третья"};
    flugelMode = SashMode::TwoRightMain;
    return f;
}

TEST(ConstructionIo, EveryStoredFieldTravelsThroughTheRecord) {
    auto pos = test::SamplePosition();
    // Only the ConstructionFields base of the sample is overwritten; its sashes stay as they are.
    static_cast<ConstructionFields&>(*pos) = EveryFieldSet();
    TSpecStream s(test::BytesOf(*pos));
    TdvkConstruction read;
    read.Read(s, kCurrentFileVersion);
    // Only the base part is compared, so the sash data cannot hide a field that was lost on the
    // way.
    EXPECT_TRUE(static_cast<const ConstructionFields&>(read) == EveryFieldSet());
}

TEST(ConstructionIo, EveryLayoutGenerationReadsToTheSameValues) {
    for (const Layout& l : test::OrderLayouts()) {
        SCOPED_TRACE(l.version);
        const auto expected = SampleAsStoredIn(l);
        TSpecStream file;
        HandWritePosition(file, *expected, l);
        // Rewinds the stream so that Read starts at the first byte written.
        file.Seek(0);
        TdvkConstruction read;
        read.Read(file, l.version);
        // Each generation's reader must use exactly the bytes of the record, no more and no fewer.
        EXPECT_TRUE(file.AtEnd());
        // Comparing what the current writer produces checks every value at once.
        EXPECT_EQ(test::BytesOf(read), test::BytesOf(*expected));
        // In generations with a backset per sash, 201 and 202 are the sample's own values.
        EXPECT_EQ(read.Flugel1->DornType, l.sashBackset ? 201 : 203);
        EXPECT_EQ(read.Flugel2->DornType, l.sashBackset ? 202 : 203);
    }
}

TEST(ConstructionIo, CurrentLayoutIsWhatTheWriterProduces) {
    const auto pos = test::SamplePosition();
    TSpecStream byHand;
    // With all five flags set, the layout is the current generation.
    HandWritePosition(byHand, *pos, {"26.12.2019", true, true, true, true, true});
    EXPECT_EQ(test::BytesOf(*pos), byHand.Bytes());
}

TEST(ConstructionIo, RoundTripKeepsValuesAndRebuildsLinks) {
    const auto pos = test::SamplePosition();
    TSpecStream s;
    pos->Write(s);
    s.Seek(0);
    TdvkConstruction read;
    read.Read(s, kCurrentFileVersion);
    // Values of several types are checked one by one before the full byte comparison at the end.
    EXPECT_EQ(read.PosNo, "001a");
    EXPECT_EQ(read.Note, (std::vector<std::string>{"первая", "", "третья"}));
    EXPECT_FLOAT_EQ(read.ProfThickness, 0.1f);
    EXPECT_EQ(read.Flugel1->Lines[2]->HandleMarkX, 4990);
    EXPECT_FLOAT_EQ(read.Flugel1->Lines[1]->CenterY, pos->Flugel1->Lines[1]->CenterY);
    EXPECT_EQ(read.Flugel2->FurnComp->Items[1]->ID, "Петля 2");
    // Read must point each sash back at the new position, each complect and item at its owner, and
    // line k from point k to point k + 1, with the last line ending at point 0.
    for (const TdvkFlugel* f : {read.Flugel1.get(), read.Flugel2.get()}) {
        EXPECT_EQ(f->Construction, &read);
        EXPECT_EQ(f->FurnComp->Flugel, f);
        EXPECT_EQ(f->FurnComp->Items[0]->Comp, f->FurnComp.get());
        for (size_t k = 0; k < f->Lines.size(); ++k) {
            EXPECT_EQ(f->Lines[k]->Flugel, f);
            EXPECT_EQ(f->Lines[k]->StartPoint, f->Points[k].get());
            EXPECT_EQ(f->Lines[k]->EndPoint, f->Points[(k + 1) % f->Points.size()].get());
            EXPECT_EQ(f->Points[k]->Flugel, f);
        }
    }
    EXPECT_EQ(test::BytesOf(read), test::BytesOf(*pos));
}

// A file may carry codes no enumerator names; they are kept and written back as they came.
TEST(ConstructionIo, UnnamedCodesPassThroughUnchanged) {
    auto pos = test::SamplePosition();
    // ObjectType is stored as a single byte, so code 9 passes through as it is.
    pos->ObjectType = static_cast<ProductType>(9);
    pos->FlugelMode = static_cast<SashMode>(3);
    const std::string bytes = test::BytesOf(*pos);
    TSpecStream s(bytes);
    TdvkConstruction read;
    read.Read(s, kCurrentFileVersion);
    EXPECT_EQ(static_cast<int>(read.ObjectType), 9);
    EXPECT_EQ(static_cast<int>(read.FlugelMode), 3);
    EXPECT_EQ(test::BytesOf(read), bytes);
}

TEST(ConstructionIo, DamagedPositionFailsAndChangesNothing) {
    const std::string good = test::BytesOf(*test::SamplePosition());
    // Two damaged inputs: a record one byte short, and an empty stream.
    for (const std::string& bytes : {good.substr(0, good.size() - 1), std::string()}) {
        auto pos = test::SamplePosition();
        TSpecStream s(bytes);
        EXPECT_THROW(pos->Read(s, kCurrentFileVersion), ReadError);
        // The position still writes the same bytes as before, so the failed Read changed nothing.
        EXPECT_EQ(test::BytesOf(*pos), good);
    }
}

TEST(ConstructionIo, DamagedSashCountsFailAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int32_t> ints;
        const char* message;
    };
    // The first case gives two corners, (0,0) and (10,10), then a line count of 3, and the message
    // names both counts. A negative count, or one too large for the stream, is refused with the
    // count in the message.
    const Case cases[] = {
        {"more sides than corners",
         {2, 0, 0, 10, 10, 3, 0, 0, 0, 0, 0, 0},
         "Число сторон створки (3) больше числа её углов (2)"},
        {"negative corner count", {-1}, "Неверное число записей в потоке данных: -1"},
        {"count beyond the stream", {1000000}, "Неверное число записей в потоке данных: 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pos = test::SamplePosition();
        const std::string before = test::BytesOf(*pos);
        TSpecStream s;
        for (int32_t v : c.ints) WriteInt(s, v);
        s.Seek(0);
        try {
            // Flugel1 is read on its own, so the checks of the sash's own reader must raise these
            // errors.
            pos->Flugel1->Read(s, kCurrentFileVersion);
            ADD_FAILURE() << "no error";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // After the sash's failed read, the whole position still writes the same bytes as before.
        EXPECT_EQ(test::BytesOf(*pos), before);
    }
}

TEST(CurrencyIo, RecordIsCodeThenRate) {
    TSpecStream s;
    WriteCurrencyItem(s, {643, 1.2345f});
    EXPECT_EQ(s.Size(), 32u);
    s.Seek(0);
    // The record is read back with the plain readers: first the int code, then the float rate.
    EXPECT_EQ(ReadInt(s), 643);
    EXPECT_FLOAT_EQ(ReadFloat(s), 1.2345f);
    s.Seek(0);
    // ReadCurrencyItem gives back the same code and rate as a pair.
    EXPECT_EQ(ReadCurrencyItem(s), (TdvkCurrencyItem{643, 1.2345f}));
}

}  // namespace
}  // namespace dvk
