// The selection file: the layout read value by value, the round trip of our own writer, and
// every refused file leaving the document as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/error.h"
#include "common/file_io.h"
#include "common/memory_stream.h"
#include "documents/order.h"
#include "documents/selection.h"
#include "support/recording_prompt.h"
#include "support/sample_selection_file.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using Kind = RecordingPrompt::Kind;
using test::SampleSelectionFile;
namespace fs = std::filesystem;

const char* const kSignature = test::kSampleSelectionSignature;

std::string BytesOf(const TdvkOrderSelection& s) {
    TSpecStream stream;
    s.Write(stream);
    return stream.Bytes();
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every stored value unlike its default and, where its type allows, unlike the others of its
// type. The names bind the fields in declaration order, so a field added to SelectionFields
// stops this from compiling until it gets a value here.
SelectionFields EveryFieldSet() {
    SelectionFields f;
    auto& [signature, version, headerInt1, headerInt2, stamp1, stamp2, headerInt3, selNo, selDate,
           name, currencies, curCurrency, priceGrpNo, ndsTax, roundMode, notes] = f;
    signature = kSignature;  // anything else is not a selection file
    version = "06.10.2015";  // anything else asks for a conversion
    headerInt1 = 1, headerInt2 = 2, headerInt3 = 3;
    stamp1 = MakeDateTime(2021, 1, 2, 3, 4, 5);
    stamp2 = MakeDateTime(2022, 6, 7, 8, 9, 10);
    selNo = "В-1";
    selDate = MakeDate(2023, 4, 5);
    name = "выборка";
    currencies = {{643, 1.0f}, {978, 91.25f}};
    curCurrency = 978, priceGrpNo = 4;
    ndsTax = 18.5f;
    roundMode = QuantityRounding::ToMinimalTradeQuantity;
    notes = {"первая", "вторая"};
    return f;
}

class SelectionFileTest : public ::testing::Test {
protected:
    fs::path File(const char* name) const { return folder.Path() / name; }

    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
    TdvkOrderSelection selection{prompt, clock, folder.Str()};
};

// A new selection takes its date and its first stamp from the clock: SelDate is compared by day
// only, while Stamp1 keeps the full time of 10:30.
TEST_F(SelectionFileTest, NewSelectionIsWrittenWithItsSignatureAndReadsBackTheSame) {
    EXPECT_EQ(selection.SelDate.Days, MakeDate(2024, 3, 15).Days);
    EXPECT_EQ(selection.Stamp1, clock.Now());
    ASSERT_TRUE(selection.SaveToFile(File("new.dfs370")));
    const std::string bytes = ReadWholeFile(File("new.dfs370"));
    // The file opens with the signature length, 32, as four bytes with the low byte first, then
    // the signature itself, so these first 36 bytes must match exactly.
    EXPECT_EQ(bytes.substr(0, 4 + 32), std::string("\x20\0\0\0", 4) + kSignature);
    EXPECT_EQ(bytes, BytesOf(selection));

    // This second selection has another clock, no folder and one item of its own, so the checks
    // below show that loading replaces clock-given values and drops existing items instead of
    // appending to them.
    FixedClock later{MakeDate(2030, 1, 1)};
    TdvkOrderSelection again(prompt, later, "");
    again.Add();
    bool needConvert = true;
    // needConvert starts true so that only the load itself can clear it for a file of the current
    // version.
    ASSERT_TRUE(again.LoadFromFile(File("new.dfs370"), needConvert));
    EXPECT_FALSE(needConvert);
    EXPECT_EQ(again.Count(), 0);
    EXPECT_EQ(BytesOf(again), bytes);
    EXPECT_TRUE(prompt.Silent());
}

// A hand-made file in the current version, with every header value and two items, checked field by
// field and then written back.
TEST_F(SelectionFileTest, EveryValueIsReadFromItsPlaceAndWrittenBackInIt) {
    const std::string file = SampleSelectionFile("06.10.2015");
    PutFile(File("s.dfs370"), file);
    ASSERT_TRUE(selection.LoadFromFile(File("s.dfs370")));
    EXPECT_EQ(selection.HeaderInt1, 7);
    EXPECT_EQ(selection.HeaderInt2, 8);
    EXPECT_EQ(selection.Stamp1, MakeDate(2015, 1, 2));
    EXPECT_EQ(selection.Stamp2, MakeDate(2015, 3, 4));
    EXPECT_EQ(selection.HeaderInt3, 9);
    EXPECT_EQ(selection.SelNo, "В-12");
    EXPECT_EQ(selection.SelDate, MakeDate(2024, 5, 6));
    EXPECT_EQ(selection.Name, "Выборка мая");
    EXPECT_THAT(selection.Currencies,
                ElementsAre(TdvkCurrencyItem{1, 1.0f}, TdvkCurrencyItem{978, 92.5f}));
    EXPECT_EQ(selection.CurCurrency, 978);
    EXPECT_EQ(selection.PriceGrpNo, 3);
    EXPECT_EQ(selection.NDSTax, 20.0f);
    EXPECT_EQ(selection.RoundMode, QuantityRounding::ToMinimalTradeQuantity);
    EXPECT_THAT(selection.Notes, ElementsAre("первая", "вторая"));
    ASSERT_EQ(selection.Count(), 2);
    const TdvkOrderSelectionItem& a = selection.Items(0);
    EXPECT_TRUE(a.Selected);
    EXPECT_EQ(a.OrderNo, "З-1");
    EXPECT_EQ(a.PosNo, "001");
    EXPECT_EQ(a.Width, 1200.0f);
    EXPECT_EQ(a.Height, 1400.0f);
    EXPECT_EQ(a.Number, 2);
    EXPECT_EQ(a.Name, "Окно");
    // The order file name is kept exactly as stored, with its leading % and its backslashes.
    EXPECT_EQ(a.OrderFile, "%2024\\З-1.DFO370");
    // Each loaded item points back to the selection that holds it.
    EXPECT_EQ(a.Selection, &selection);
    EXPECT_FALSE(selection.Items(1).Selected);
    EXPECT_EQ(selection.Items(1).OrderFile, "\\HOME\\X\\Z-2.DFO370");
    // Only the first of the two items has Selected set, so the count is 1.
    EXPECT_EQ(selection.SelectedCount(), 1);
    // Writing the loaded selection gives back the input byte for byte, so no value is lost, moved
    // or reformatted on the way through.
    EXPECT_EQ(BytesOf(selection), file);
}

TEST_F(SelectionFileTest, EveryStoredFieldTravelsThroughTheFile) {
    // Assigning through the SelectionFields base replaces only the stored fields and leaves the
    // prompt, clock and folder of the document as they were.
    static_cast<SelectionFields&>(selection) = EveryFieldSet();
    TdvkOrderSelection read(prompt, clock, folder.Str());
    TSpecStream s(BytesOf(selection));
    bool needConvert = true;
    read.Read(s, needConvert);
    // Compares the stored fields of the copy read back with a fresh set of the expected values.
    EXPECT_TRUE(static_cast<const SelectionFields&>(read) == EveryFieldSet());
}

// A file of an older version asks one Confirm question naming both versions, and the load then
// reports that a conversion is needed.
TEST_F(SelectionFileTest, OlderFileIsConvertedAfterTheQuestion) {
    PutFile(File("old.dfs370"), SampleSelectionFile("01.02.2010"));
    bool needConvert = false;
    ASSERT_TRUE(selection.LoadFromFile(File("old.dfs370"), needConvert));
    EXPECT_TRUE(needConvert);
    EXPECT_THAT(prompt.Texts(Kind::Confirm),
                ElementsAre("Необходимо конвертировать файл выборки!\r\nЗагружаемая версия: "
                            "01.02.2010\r\nТекущая версия: 06.10.2015"));
    // Until it is saved, the document keeps the version it was loaded with.
    EXPECT_EQ(selection.Version, "01.02.2010");
    ASSERT_TRUE(selection.SaveToFile(File("old.dfs370")));
    // The save writes the current version, so the converted file equals the sample built for the
    // current version.
    EXPECT_EQ(ReadWholeFile(File("old.dfs370")), SampleSelectionFile("06.10.2015"));
}

// A file the selection does not take leaves every value of the document as it was, and the
// load says so: a later save cannot write a half-read selection over the file.
TEST_F(SelectionFileTest, RefusedFilesLeaveTheSelectionUnchanged) {
    // A non-default number and one item make any change by a refused load show up in the bytes.
    selection.SelNo = "before";
    selection.Add().OrderNo = "kept";
    const std::string before = BytesOf(selection);
    TdvkOrder order(prompt, clock);
    order.OrderNo = "З-1";
    // A file saved by the order writer stands as a file of the wrong kind.
    ASSERT_TRUE(order.SaveToFile(File("order.dfo370")));

    // Builds the warning text shown for a version later than the newest one supported.
    const auto newer = [](const std::string& version) {
        return "Вы пытаетесь открыть выборку, созданную более новой версией программы, чем "
               "текущая.\r\nДанный модуль поддерживает файлы выборки\r\nверсии не старше: "
               "06.10.2015!\r\nЗагружаемая версия: " +
               version;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool declineConversion;
        std::vector<std::string> shownFirst;  // errors and warnings before the load message
    };
    const Case cases[] = {
        {"an order file",
         ReadWholeFile(File("order.dfo370")),
         false,
         {"Данный файл не является файлом Kelmor Brennika!"}},
        {"another signature",
         SampleSelectionFile("06.10.2015", "Dorvani Furniture Selection"),
         false,
         {"Данный файл не является файлом Kelmor Brennika!"}},
        {"a newer version", SampleSelectionFile("07.10.2015"), false, {newer("07.10.2015")}},
        // Calendar order: a day-weighted sum would take this for an older file.
        {"next year's first day", SampleSelectionFile("01.01.2016"), false, {newer("01.01.2016")}},
        {"a zero-led year", SampleSelectionFile("06.10.02015"), false, {newer("06.10.02015")}},
        {"conversion declined", SampleSelectionFile("01.02.2010"), true, {}},
        {"a version that is no date", SampleSelectionFile("6.10.2015a"), false, {}},
        {"an empty file", "", false, {}},
        {"a cut last item", SampleSelectionFile("06.10.2015").substr(0, 520), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.events.clear();
        // The prompt answers the conversion question with yes unless the case declines it.
        prompt.answers = {!c.declineConversion};
        PutFile(File("x.dfs370"), c.bytes);
        bool needConvert = true;
        // Every refused load returns false and clears needConvert, even for the older file whose
        // conversion was declined.
        EXPECT_FALSE(selection.LoadFromFile(File("x.dfs370"), needConvert));
        EXPECT_FALSE(needConvert);
        std::vector<std::string> shown;
        for (const auto& e : prompt.events)
            if (e.kind == Kind::Error || e.kind == Kind::Warning) shown.push_back(e.text);
        // Each refusal ends with exactly one load-failure message, after the messages listed for
        // that case.
        ASSERT_EQ(shown.size(), c.shownFirst.size() + 1);
        for (size_t i = 0; i < c.shownFirst.size(); ++i) EXPECT_EQ(shown[i], c.shownFirst[i]);
        EXPECT_THAT(shown.back(), StartsWith("Ошибка загрузки выборки!\r\n("));
        // The document must serialize to the same bytes it had before the attempt.
        EXPECT_EQ(BytesOf(selection), before);
    }
}

// Every prefix of a valid file is refused, from the empty file (n = 0) up to one byte short of the
// whole, and no prefix changes the document.
TEST_F(SelectionFileTest, EveryTruncationIsRefused) {
    const std::string file = SampleSelectionFile("06.10.2015");
    const std::string before = BytesOf(selection);
    for (size_t n = 0; n < file.size(); ++n) {
        PutFile(File("cut.dfs370"), file.substr(0, n));
        ASSERT_FALSE(selection.LoadFromFile(File("cut.dfs370"))) << "cut to " << n;
        ASSERT_EQ(BytesOf(selection), before);
    }
}

TEST_F(SelectionFileTest, FailedSaveKeepsTheOldFileAndNamesOfNoFileFailWithTheMessage) {
    ASSERT_TRUE(selection.SaveToFile(File("s.dfs370")));
    const std::string before = ReadWholeFile(File("s.dfs370"));
    // A name holding a character that cp1251 cannot encode makes the save fail, and the file saved
    // earlier must keep its old bytes.
    selection.Name = "смайлик \xF0\x9F\x98\x80";
    EXPECT_FALSE(selection.SaveToFile(File("s.dfs370")));
    EXPECT_THAT(prompt.Texts(Kind::Error)[0], StartsWith("Ошибка сохранения выборки!\r\n("));
    EXPECT_EQ(ReadWholeFile(File("s.dfs370")), before);

    // Clearing the events lets the three errors below be counted on their own.
    prompt.events.clear();
    selection.Name = "Выборка";
    // An empty name cannot be created or opened; the open error quotes the empty name, and a
    // missing file is named by its full path.
    EXPECT_FALSE(selection.SaveToFile(""));
    EXPECT_FALSE(selection.LoadFromFile(""));
    EXPECT_FALSE(selection.LoadFromFile(File("none.dfs370")));
    const std::vector<std::string> shown = prompt.Texts(Kind::Error);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_THAT(shown[0], StartsWith("Ошибка сохранения выборки!\r\n(Не удалось создать файл"));
    EXPECT_THAT(shown[1], StartsWith("Ошибка загрузки выборки!\r\n(Не удалось открыть файл \"\""));
    EXPECT_THAT(shown[2], StartsWith("Ошибка загрузки выборки!\r\n(Не удалось открыть файл \"" +
                                     File("none.dfs370").string()));
}

}  // namespace
}  // namespace dvk
