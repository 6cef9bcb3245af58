/*
 * Tests how an order is loaded from and saved to a file, using a recording prompt and a fixed
 * clock. A saved file holds exactly the bytes that Write puts into a stream. A file of an older
 * generation loads with needConvert set, and saving it stamps the current version. Each failing
 * case (empty name, missing file, folder as target, text with no cp1251 form, truncated file,
 * selection file) must return false with one error message that carries its reason. The order and
 * any existing file must stay as they were. The damage test calls Read directly and only requires
 * that whatever it accepts reads back unchanged.
 */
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
#include "support/sample_order_file.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using Kind = RecordingPrompt::Kind;
namespace fs = std::filesystem;

// Serialises the order through Write into a memory stream; comparing these bytes shows whether a
// failed load touched the order and whether a round trip is exact.
std::string BytesOf(const TdvkOrder& order) {
    TSpecStream s;
    order.Write(s);
    return s.Bytes();
}

// trunc makes a shorter cut fully replace a longer one written earlier; binary keeps the bytes as
// they are.
void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets a fresh temporary folder, and the fixed clock keeps anything the order takes from
// it identical between runs, so byte comparisons hold.
class OrderFileTest : public ::testing::Test {
protected:
    fs::path File(const char* name) const { return folder.Path() / name; }
    // Names only; the tests use this list to show that a save, good or failed, left no extra file
    // in the folder.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.Path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    test::TempFolder folder;
    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
    TdvkOrder order{prompt, clock};
};

TEST_F(OrderFileTest, SavedFileIsTheStreamAndLoadsBack) {
    // Layout 3 is an older generation: loading it sets needConvert and keeps its own version
    // string until the order is saved.
    PutFile(File("a.dfo370"), test::SampleOrderFile(test::OrderLayouts()[3]));
    bool needConvert = false;
    ASSERT_TRUE(order.LoadFromFile(File("a.dfo370"), needConvert));
    EXPECT_TRUE(needConvert);
    EXPECT_EQ(order.Version, "03.03.2019");
    // The save replaces Version with the current generation, so the byte check below covers the
    // rewritten header.
    ASSERT_TRUE(order.SaveToFile(File("b.dfo370")));
    EXPECT_EQ(order.Version, "26.12.2019");
    EXPECT_EQ(ReadWholeFile(File("b.dfo370")), BytesOf(order));

    TdvkOrder again(prompt, clock);
    // needConvert is still true from the first load, so this checks that a current file clears it.
    ASSERT_TRUE(again.LoadFromFile(File("b.dfo370"), needConvert));
    EXPECT_FALSE(needConvert);
    EXPECT_EQ(BytesOf(again), BytesOf(order));
    EXPECT_THAT(FolderEntries(), ::testing::UnorderedElementsAre("a.dfo370", "b.dfo370"));
}

// A name that names no file fails like any other file error: with the message and its reason,
// never with an exception.
TEST_F(OrderFileTest, EmptyNameAndMissingFileFailWithTheMessage) {
    const std::string before = BytesOf(order);
    // Both the empty path and the missing file give the same "could not open" message, with the
    // path in quotes (empty quotes for the empty path) and a reason in parentheses.
    for (const fs::path& name : {fs::path(), File("none.dfo370")}) {
        SCOPED_TRACE(name);
        prompt.events.clear();
        bool needConvert = true;
        EXPECT_FALSE(order.LoadFromFile(name, needConvert));
        // needConvert starts true so that a failed load that never resets it is caught.
        EXPECT_FALSE(needConvert);
        EXPECT_THAT(
            prompt.Texts(Kind::Error),
            ElementsAre(StartsWith("Ошибка загрузки заказа!\r\n(Не удалось открыть файл \"" +
                                   name.string() + "\" (")));
        EXPECT_EQ(BytesOf(order), before);
    }
    prompt.events.clear();
    EXPECT_FALSE(order.SaveToFile(""));
    EXPECT_THAT(
        prompt.Texts(Kind::Error),
        ElementsAre(StartsWith("Ошибка сохранения заказа!\r\n(Не удалось создать файл \"\" (")));
    // The reason sits in its own parentheses inside the message's, hence the double closing
    // bracket.
    EXPECT_THAT(prompt.Texts(Kind::Error)[0], EndsWith("))"));
}

TEST_F(OrderFileTest, FailedSaveLeavesTheOldFileAsItWas) {
    const fs::path target = File("order.dfo370");
    ASSERT_TRUE(order.SaveToFile(target));
    const std::string before = ReadWholeFile(target);
    // A directory with an order file's name, so that creating the target fails.
    fs::create_directory(File("folder.dfo370"));
    struct Case {
        const char* name;
        fs::path path;
        std::string orderNo;
    };
    const Case cases[] = {
        {"text without a cp1251 form", target, "З-\xF0\x9F\x98\x80"},
        {"target is a folder", File("folder.dfo370"), "1"},
        {"folder does not exist", File("none") / "x.dfo370", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.events.clear();
        order.OrderNo = c.orderNo;
        EXPECT_FALSE(order.SaveToFile(c.path));
        ASSERT_EQ(prompt.Texts(Kind::Error).size(), 1u);
        EXPECT_THAT(prompt.Texts(Kind::Error)[0], StartsWith("Ошибка сохранения заказа!\r\n("));
        EXPECT_THAT(prompt.Texts(Kind::Error)[0], EndsWith(")"));
        // After every case, including the one aimed at this same path, the earlier good file must
        // be byte-for-byte unchanged.
        EXPECT_EQ(ReadWholeFile(target), before);
        EXPECT_THAT(FolderEntries(),
                    ::testing::UnorderedElementsAre("order.dfo370", "folder.dfo370"));
    }
}

// Every prefix of a real file, of every generation, is refused with the load message and
// leaves the order as it was: none of them can be saved over its file half-read.
TEST_F(OrderFileTest, EveryTruncationFailsWithTheLoadMessage) {
    const std::string before = BytesOf(order);
    // Uses the oldest and the current layout; every prefix from zero bytes up to one byte short of
    // the whole file is tried.
    for (const auto* layout : {&test::OrderLayouts().front(), &test::CurrentOrderLayout()}) {
        const std::string file = test::SampleOrderFile(*layout);
        for (size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE(std::string(layout->version) + " cut to " + std::to_string(n));
            PutFile(File("cut.dfo370"), file.substr(0, n));
            prompt.events.clear();
            bool needConvert = true;
            ASSERT_FALSE(order.LoadFromFile(File("cut.dfo370"), needConvert));
            EXPECT_FALSE(needConvert);
            // Only the last event has to be the error; events before it are not checked.
            ASSERT_FALSE(prompt.events.empty());
            EXPECT_EQ(prompt.events.back().kind, Kind::Error);
            EXPECT_THAT(prompt.events.back().text, StartsWith("Ошибка загрузки заказа!\r\n("));
            EXPECT_THAT(prompt.events.back().text, EndsWith(")"));
            // ASSERT stops at the first prefix that changes the order rather than repeating the
            // failure for every later length.
            ASSERT_EQ(BytesOf(order), before);
        }
    }
}

TEST_F(OrderFileTest, LoadMessageCarriesTheReason) {
    const std::string file = test::SampleOrderFile(test::CurrentOrderLayout());
    // Dropping the last three bytes gives the end-of-stream reason, and the message names the file
    // by its full path.
    PutFile(File("cut.dfo370"), file.substr(0, file.size() - 3));
    EXPECT_FALSE(order.LoadFromFile(File("cut.dfo370")));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre("Ошибка загрузки заказа!\r\n(Файл \"" + File("cut.dfo370").string() +
                            "\": Неожиданный конец потока данных)"));
}

// A selection's header would pass for an older order; it is refused before any question.
TEST_F(OrderFileTest, ASelectionFileIsNoOrder) {
    TdvkOrderSelection selection(prompt, clock, "");
    ASSERT_TRUE(selection.SaveToFile(File("s.dfs370")));
    const std::string before = BytesOf(order);
    EXPECT_FALSE(order.LoadFromFile(File("s.dfs370")));
    EXPECT_THAT(prompt.Texts(Kind::Error),
                ElementsAre(StartsWith("Ошибка загрузки заказа!\r\n(Файл \"" +
                                       File("s.dfs370").string() + "\": Это файл выборки")));
    // No Confirm event: the selection header is refused before any question about converting an
    // older order.
    EXPECT_TRUE(prompt.Texts(Kind::Confirm).empty());
    EXPECT_EQ(BytesOf(order), before);
}

// Damaged bytes anywhere either read as some order or fail with a read error; the reader never
// crashes, and whatever it accepted is written back in a form it reads again unchanged.
TEST(OrderDamage, EveryDamagedByteIsReadOrRefused) {
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2024, 1, 1)};
    for (const auto* layout : {&test::OrderLayouts().front(), &test::CurrentOrderLayout()}) {
        const std::string file = test::SampleOrderFile(*layout);
        for (size_t k = 0; k < file.size(); ++k) {
            // Three flips per byte: all bits, only the top bit, and only the lowest bit.
            for (unsigned char flip : {0xFF, 0x80, 0x01}) {
                std::string damaged = file;
                damaged[k] = static_cast<char>(damaged[k] ^ flip);
                TdvkOrder order(prompt, clock);
                TSpecStream s(damaged);
                bool needConvert = false;
                try {
                    order.Read(s, needConvert);
                } catch (const ReadError&) {
                    continue;
                }
                const std::string written = BytesOf(order);
                TdvkOrder again(prompt, clock);
                TSpecStream s2(written);
                // This Read is outside the try block, so a ReadError on bytes the order wrote
                // itself fails the test.
                again.Read(s2, needConvert);
                // The unary plus prints flip as a number rather than as a character.
                ASSERT_EQ(BytesOf(again), written) << "byte " << k << " flipped by " << +flip;
            }
        }
    }
}

}  // namespace
}  // namespace dvk
