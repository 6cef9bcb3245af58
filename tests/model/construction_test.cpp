/*
 * Checks a position apart from files: the defaults of a new position, backup and restore through a
 * stream, copying one position into another, the summary of complect names, and stepping through
 * the complects. When backup, restore or copy fails, it must throw Error whose message starts with
 * a fixed text, followed by "\r\n(" and the inner error. A failed restore or copy must leave the
 * target as it was.
 */
#include "model/construction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/memory_stream.h"
#include "support/fake_catalog.h"
#include "support/sample_position.h"

namespace dvk {
namespace {

using ::testing::StartsWith;

const char* const kEmoji = "\xF0\x9F\x98\x80";  // no cp1251 form: writing it fails

TEST(Construction, NewPositionDefaults) {
    TdvkConstruction pos;
    EXPECT_TRUE(pos.Active);
    EXPECT_EQ(pos.FlugelMode, SashMode::Single);
    EXPECT_EQ(pos.ObjectType, ProductType::Window);
    ASSERT_TRUE(pos.Flugel1 && pos.Flugel2);
    // Both sashes exist from the start and point back at their position, with no contour and no
    // complect yet.
    EXPECT_EQ(pos.Flugel1->Construction, &pos);
    EXPECT_TRUE(pos.Flugel1->Points.empty());
    EXPECT_EQ(pos.Flugel1->FurnComp, nullptr);
}

TEST(Construction, RestoreBringsBackTheBackup) {
    auto pos = test::SamplePosition();
    const std::string before = test::BytesOf(*pos);
    TSpecStream backup;
    pos->Backup(backup);
    pos->PosNo = "999";
    pos->Flugel1->FurnComp.reset();
    pos->Flugel2->ClearContour();
    // Restore undoes the changes to a field, a complect and a contour, and links the restored
    // complect to its sash again.
    pos->Restore(backup);
    EXPECT_EQ(test::BytesOf(*pos), before);
    EXPECT_EQ(pos->Flugel1->FurnComp->Flugel, pos->Flugel1.get());
}

TEST(Construction, RestoringABackupFromBeforeTheFirstComplectRemovesIt) {
    TdvkConstruction pos;
    pos.BuildContour({.Width = 700, .Height = 1400}, 0);
    TSpecStream backup;
    pos.Backup(backup);
    test::FillComplect(*pos.Flugel1, "MAIN", 1);
    // The backup was made before any complect existed, so Restore must remove the complect added
    // later, together with its material list.
    pos.Restore(backup);
    EXPECT_EQ(pos.Flugel1->FurnComp, nullptr);
    EXPECT_TRUE(pos.Flugel1->MatList.empty());
}

TEST(Construction, FailedRestoreSaysSoAndKeepsThePosition) {
    auto pos = test::SamplePosition();
    const std::string before = test::BytesOf(*pos);
    // The first 100 bytes of the record, which cut it off part way.
    TSpecStream damaged(before.substr(0, 100));
    try {
        pos->Restore(damaged);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_THAT(
            e.what(),
            StartsWith("Ошибка восстановления объекта из резервной копии!\r\n(Неожиданный"));
    }
    EXPECT_EQ(test::BytesOf(*pos), before);
}

TEST(Construction, FailedBackupSaysSo) {
    TdvkConstruction pos;
    // The name cannot be written in the file's encoding, so Backup fails while writing it.
    pos.Name = kEmoji;
    TSpecStream backup;
    try {
        pos.Backup(backup);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), StartsWith("Ошибка создания резервной копии объекта!\r\n("));
    }
}

TEST(Construction, AssignFromCopiesIntoThisPosition) {
    const auto source = test::SamplePosition();
    TdvkConstruction copy;
    copy.AssignFrom(*source);
    EXPECT_EQ(test::BytesOf(copy), test::BytesOf(*source));
    EXPECT_EQ(copy.Flugel1->Construction, &copy);
    // The copy owns new complect objects and does not share the source's.
    EXPECT_NE(copy.Flugel1->FurnComp.get(), source->Flugel1->FurnComp.get());
    EXPECT_EQ(copy.Flugel1->OtherFlugel(), copy.Flugel2.get());
    copy.AssignFrom(copy);  // copying onto itself changes nothing
    EXPECT_EQ(test::BytesOf(copy), test::BytesOf(*source));
}

TEST(Construction, FailedAssignSaysSoAndKeepsThePosition) {
    auto source = test::SamplePosition();
    // An item comment that cannot be written makes the copy fail.
    source->Flugel2->FurnComp->Items[0]->Comment = kEmoji;
    TdvkConstruction target;
    target.PosNo = "002";
    try {
        target.AssignFrom(*source);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), StartsWith("Ошибка копирования позиции!\r\n("));
    }
    // The target keeps its own PosNo and its empty contour.
    EXPECT_EQ(target.PosNo, "002");
    EXPECT_TRUE(target.Flugel1->Points.empty());
}

TEST(Construction, ComplectInfoNamesTheListedCodesOfBothSashes) {
    test::FakeCatalog catalog;
    catalog.complects = {{"MAIN-L", {"Основной Л", 0, 0, {}}},
                         {"HANDLE", {"Ручка", 0, 0, {}}},
                         {"HINGE", {"Петли", 0, 0, {}}},
                         {"DRIVE", {"Доводчик", 0, 0, {}}}};
    auto pos = test::SamplePosition();
    // Because its hinge code is cleared, the second sash gives no hinge line.
    pos->Flugel2->FurnComp->HingeComplect.clear();
    std::vector<std::string> lines{"before"};
    pos->ComplectInfo(lines, catalog);
    // Main, handle, hinge, cylinder, drive; lock and latch are not listed; an unknown code
    // gives an empty line and an empty code none.
    EXPECT_EQ(lines, (std::vector<std::string>{"before", "Основной Л", "Ручка", "Петли", "",
                                               "Доводчик", "", "Ручка", "", "Доводчик"}));
    TdvkConstruction bare;
    std::vector<std::string> none;
    bare.ComplectInfo(none, catalog);
    EXPECT_TRUE(none.empty());
}

TEST(Construction, ComplectIterationFollowsTheSashMode) {
    auto pos = test::SamplePosition();
    TdvkFurnComp* first = pos->Flugel1->FurnComp.get();
    TdvkFurnComp* second = pos->Flugel2->FurnComp.get();
    // FirstComplect starts the stepping that NextComplect then moves forward. In the sample's sash
    // mode both sashes are visited; in Single mode only the first is.
    EXPECT_EQ(pos->FirstComplect(), first);
    EXPECT_EQ(pos->NextComplect(), second);
    EXPECT_EQ(pos->NextComplect(), nullptr);
    pos->FlugelMode = SashMode::Single;
    EXPECT_EQ(pos->FirstComplect(), first);
    EXPECT_EQ(pos->NextComplect(), nullptr);
    // NextComplect on a new position gives nullptr even without an earlier call to FirstComplect.
    EXPECT_EQ(TdvkConstruction().NextComplect(), nullptr);
}

}  // namespace
}  // namespace dvk
