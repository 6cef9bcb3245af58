/*
 * Tests the order file round trip: TdvkOrder writes itself into a TSpecStream and reads a byte
 * string back, and needConvert reports whether an older layout had to be converted. Each order is
 * built on a RecordingPrompt and a FixedClock. The prompt records every warning and question a
 * read raises and supplies the queued answers, and the clock fixes the dates a new order takes.
 * SampleOrderFile builds one set of values in every layout generation, so each generation is
 * checked against the same values and against the current writer. A failed read ends in a
 * ReadError, and its text is kept in lastError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/value_codec.h"
#include "documents/order.h"
#include "documents/order_layout.h"
#include "support/recording_prompt.h"
#include "support/sample_order_file.h"

namespace dvk {
namespace {

using test::CurrentOrderLayout;
using test::OrderLayout;
using test::OrderLayouts;
using test::SampleOrderFile;
using Kind = RecordingPrompt::Kind;

// Fixed start of the warning for a file newer than the supported version; the cases below append
// the file's version to it, as in kNewerWarning + "27.12.2019".
const std::string kNewerWarning =
    "Вы пытаетесь открыть заказ, созданный более новой версией программы, чем текущая.\r\n"
    "Данный модуль технолога поддерживает файлы заказа\r\nверсии не старше: 26.12.2019!\r\n"
    "Загружаемая версия: ";

// Serialises the order through a fresh stream so two orders can be compared byte for byte; the
// equality checks below depend on equal values writing equal bytes.
std::string BytesOf(const TdvkOrder& order) {
    TSpecStream s;
    order.Write(s);
    return s.Bytes();
}

// Every stored value unlike its default and, where its type allows, unlike the others of its
// type. The names bind the fields in declaration order, so a field added to OrderFields stops this
// from compiling until it gets a value here.
OrderFields EveryFieldSet() {
    OrderFields f;
    auto& [signature, version, headerInt1, headerInt2, stamp1, stamp2, headerInt3, orderNo,
           altOrderNo, customer, objectName, address, phones, remark, regDate, regDateSet, profSys,
           innerProfColor, outerProfColor, furnSys, furnColor, handle, falzType, dornType,
           stulpType, flugelType, priceGrpNo, ndsTax, totalNds, showIncludingNds, currencies,
           curCurrency, notes] = f;
    signature = "подпись";
    version = std::string(kCurrentFileVersion);  // anything else asks for a conversion
    headerInt1 = 1, headerInt2 = 2, headerInt3 = 3;
    stamp1 = MakeDateTime(2021, 1, 2, 3, 4, 5);
    stamp2 = MakeDateTime(2022, 6, 7, 8, 9, 10);
    orderNo = "З-1", altOrderNo = "А-1", customer = "заказчик", objectName = "объект";
    address = "адрес", phones = "телефоны", remark = "отметка";
    regDate = MakeDate(2023, 4, 5);
    // False on purpose: a new order starts with RegDateSet true, so this shows the flag is stored
    // rather than defaulted.
    regDateSet = false;
    profSys = "ПС", innerProfColor = "ВН", outerProfColor = "НАР";
    furnSys = "ФС", furnColor = "ЦВ", handle = "РУЧ";
    falzType = 11, dornType = 12, stulpType = 13, flugelType = 14, priceGrpNo = 15;
    ndsTax = 18.5f;
    totalNds = showIncludingNds = true;
    // Two pairs, so both the list order and both members of each pair must survive.
    currencies = {{643, 1.0f}, {978, 91.25f}};
    curCurrency = 978;
    notes = {"первая", "вторая"};
    return f;
}

// The clock fixes now at 2024-03-15 10:30, so a new order's stamps and registration date are known
// in advance.
class OrderIoTest : public ::testing::Test {
protected:
    // Reads bytes into order; true when the read completed.
    bool ReadInto(TdvkOrder& target, const std::string& bytes, bool& needConvert) {
        TSpecStream s(bytes);
        try {
            // Read may throw partway through; turning that into false lets a test inspect the
            // order after the failure.
            target.Read(s, needConvert);
            return true;
        } catch (const ReadError& e) {
            // Kept so a failed assertion can print it and the refusal cases can compare it with
            // the expected reason.
            lastError = e.what();
            return false;
        }
    }

    RecordingPrompt prompt;
    FixedClock clock{MakeDateTime(2024, 3, 15, 10, 30, 0)};
    TdvkOrder order{prompt, clock};
    std::string lastError;
};

TEST_F(OrderIoTest, NewOrderWritesAndReadsBackItsValues) {
    // A new order starts with the signature and current version, both stamps at the clock's now,
    // and the registration date set to the clock's day.
    EXPECT_EQ(order.Signature, "Dorvani Furniture Order File");
    EXPECT_EQ(order.Version, "26.12.2019");
    EXPECT_EQ(order.Stamp1, clock.Now());
    EXPECT_EQ(order.Stamp2, clock.Now());
    EXPECT_EQ(order.RegDate, MakeDate(2024, 3, 15));
    EXPECT_TRUE(order.RegDateSet);
    const std::string bytes = BytesOf(order);
    // The signature is the first value: its 4-byte length 28, then its text.
    EXPECT_EQ(bytes.substr(0, 32), std::string("\x1c\0\0\0", 4) + "Dorvani Furniture Order File");

    // Moving the clock on before reading shows the stamps read back come from the file, not from
    // the clock.
    clock.Set(MakeDateTime(2030, 1, 1, 0, 0, 0));
    TdvkOrder read(prompt, clock);
    // Starts true so the check below proves Read cleared it for a current-version file.
    bool needConvert = true;
    ASSERT_TRUE(ReadInto(read, bytes, needConvert));
    EXPECT_FALSE(needConvert);
    EXPECT_EQ(read.Stamp1, order.Stamp1);
    EXPECT_EQ(read.Count(), 0);
    // Writing the read order again gives the same bytes, so the round trip loses and alters
    // nothing.
    EXPECT_EQ(BytesOf(read), bytes);
    EXPECT_TRUE(prompt.Silent());
}

TEST_F(OrderIoTest, EveryStoredFieldTravelsThroughTheFile) {
    // Only the OrderFields base is overwritten; the prompt, clock and positions of the order stay.
    static_cast<OrderFields&>(order) = EveryFieldSet();
    TdvkOrder read(prompt, clock);
    bool needConvert = true;
    ASSERT_TRUE(ReadInto(read, BytesOf(order), needConvert)) << lastError;
    // Every value differs from the others of its type, so a field written or read in the wrong
    // place would show up as a swapped value here.
    EXPECT_TRUE(static_cast<const OrderFields&>(read) == EveryFieldSet());
}

TEST_F(OrderIoTest, EveryLayoutGenerationReadsToTheSameValues) {
    for (const OrderLayout& l : OrderLayouts()) {
        SCOPED_TRACE(l.version);
        // Layouts are told apart by address: only the entry CurrentOrderLayout() returns counts as
        // current.
        const bool older = &l != &CurrentOrderLayout();
        // A prompt per generation, so each file's conversion question is counted on its own.
        RecordingPrompt asked;
        TdvkOrder read(asked, clock);
        bool needConvert = false;
        ASSERT_TRUE(ReadInto(read, SampleOrderFile(l), needConvert)) << lastError;
        EXPECT_EQ(needConvert, older);
        EXPECT_EQ(read.Version, l.version);
        if (older) {
            // An older file raises exactly one confirmation, naming its version and the current
            // one.
            EXPECT_THAT(asked.Texts(Kind::Confirm),
                        ::testing::ElementsAre(std::string("Необходимо конвертировать файл "
                                                           "заказа!\r\nЗагружаемая версия: ") +
                                               l.version + "\r\nТекущая версия: 26.12.2019"));
        } else {
            EXPECT_TRUE(asked.Silent());
        }
        // Written again, the order is the current layout holding what the old file held.
        EXPECT_EQ(BytesOf(read), SampleOrderFile(CurrentOrderLayout(), l));
    }
}

TEST_F(OrderIoTest, LegacyFileGivesThePositionBacksetToBothSashesAndKeepsTheCodes) {
    // Header codes and Material are set before the read to see whether the legacy file overrides
    // them.
    order.FalzType = 5, order.DornType = 6, order.StulpType = 7, order.FlugelType = 8;
    order.Material = 42;
    bool needConvert = false;
    ASSERT_TRUE(ReadInto(order, SampleOrderFile(OrderLayouts().front()), needConvert));
    // The legacy read leaves these header values as they were, while its one position gets its own
    // codes.
    EXPECT_EQ(order.FalzType, 5);
    EXPECT_EQ(order.FlugelType, 8);
    EXPECT_EQ(order.Material, 42);
    const TdvkConstruction& pos = order.Items(0);
    EXPECT_EQ(pos.Order, &order);
    EXPECT_EQ(pos.FalzType, 101);
    EXPECT_EQ(pos.StulpType, 301);
    // The position's single backset value goes to both sashes.
    EXPECT_EQ(pos.Flugel1->DornType, 203);
    EXPECT_EQ(pos.Flugel2->DornType, 203);
    // The legacy file gives the furniture item an empty ParentComplect.
    EXPECT_EQ(pos.Flugel1->FurnComp->Items[0]->ParentComplect, "");
}

TEST_F(OrderIoTest, CurrentFileReadsIntoTheNamedFields) {
    bool needConvert = false;
    ASSERT_TRUE(ReadInto(order, SampleOrderFile(CurrentOrderLayout()), needConvert));
    // A negative value, so the sign survives the round trip.
    EXPECT_EQ(order.HeaderInt2, -3);
    EXPECT_EQ(order.Customer, "ООО «Окна»");
    // The current sample stores RegDateSet false, unlike a new order's default of true.
    EXPECT_FALSE(order.RegDateSet);
    EXPECT_EQ(order.OuterProfColor, "КОР");
    EXPECT_EQ(order.DornType, 201);
    EXPECT_FLOAT_EQ(order.NDSTax, 18.5f);
    EXPECT_EQ(order.Currencies, (TdvkCurrencyList{{643, 1.0f}, {978, 91.25f}}));
    EXPECT_EQ(order.CurCurrency, 978);
    EXPECT_EQ(order.Notes, (std::vector<std::string>{"первая", "вторая"}));
    ASSERT_EQ(order.Count(), 1);
    const TdvkFurnItem& item = *order.Items(0).Flugel1->FurnComp->Items[0];
    EXPECT_EQ(item.History, "правило 7");
    EXPECT_EQ(item.SideNo, 3);
    // Money::FromUnits counts 1/10000, so 1234567 is 123.4567.
    EXPECT_EQ(order.Items(0).Price, Money::FromUnits(1234567));
    // A sash with no furniture reads back with no FurnComp at all.
    EXPECT_EQ(order.Items(0).Flugel2->FurnComp, nullptr);
}

// A file the order refuses leaves it exactly as it was, positions and header included.
TEST_F(OrderIoTest, RefusedFilesChangeNothing) {
    // A successfully loaded current file is the baseline that every refused read must leave
    // unchanged.
    bool needConvert = false;
    ASSERT_TRUE(ReadInto(order, SampleOrderFile(CurrentOrderLayout()), needConvert));
    const std::string before = BytesOf(order);
    struct Case {
        const char* name;
        const char* version;  // of the file
        size_t cut;           // bytes cut from its end
        bool answer;          // to the conversion question
        std::string shown;    // the warning or question, if any
        std::string error;    // the reason the load message will carry
    };
    const std::string question =
        "Необходимо конвертировать файл заказа!\r\nЗагружаемая версия: 06.10.2015\r\n"
        "Текущая версия: 26.12.2019";
    const Case cases[] = {
        {"newer version", "27.12.2019", 0, true, kNewerWarning + "27.12.2019",
         "Версия файла заказа 27.12.2019 новее версий, которые умеет читать программа"},
        // Calendar order: a day-weighted sum would take this for an older file and convert it.
        {"next year's first day", "01.01.2020", 0, true, kNewerWarning + "01.01.2020",
         "Версия файла заказа 01.01.2020 новее версий, которые умеет читать программа"},
        // The current date spelled differently is not older, so it is taken for a newer one.
        {"zero-led year", "26.12.02019", 0, true, kNewerWarning + "26.12.02019",
         "Версия файла заказа 26.12.02019 новее версий, которые умеет читать программа"},
        {"same date spelled otherwise", "26.12.2019 ", 0, true, kNewerWarning + "26.12.2019 ",
         "Версия файла заказа 26.12.2019  новее версий, которые умеет читать программа"},
        {"conversion declined", "06.10.2015", 0, false, question,
         "Конвертирование файла заказа версии 06.10.2015 отменено"},
        {"version not a date", "1.x.2020", 0, true, "",
         "Неверный номер версии формата: \"1.x.2020\""},
        {"cut inside a position", "06.10.2015", 40, true, question,
         "Неожиданный конец потока данных"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case whose version equals this generation's keeps that older body, so the conversion
        // question comes up; every other case takes the current body with only its version text
        // replaced.
        OrderLayout layout = OrderLayouts()[2];
        if (std::string(c.version) != layout.version) layout = CurrentOrderLayout();
        layout.version = c.version;
        const std::string file = SampleOrderFile(layout);
        // Events and answers are reset per case, so each case sees only its own messages and
        // answers the question with its own flag.
        prompt.events.clear();
        prompt.answers = {c.answer};
        // Set true in each case so the expectation below shows a refused read clears it.
        needConvert = true;
        // With a cut of 0 the whole file is offered, so only the version can cause the refusal.
        EXPECT_FALSE(ReadInto(order, file.substr(0, file.size() - c.cut), needConvert));
        EXPECT_FALSE(needConvert);
        EXPECT_EQ(lastError, c.error);
        // Unchanged bytes and version even where the refusal came after an accepted conversion or
        // midway through a position.
        EXPECT_EQ(BytesOf(order), before);
        EXPECT_EQ(order.Version, "26.12.2019");
        std::vector<std::string> shown;
        for (const auto& e : prompt.events) shown.push_back(e.text);
        // An empty shown text, as for a version that is not a date, means no message may be raised
        // at all.
        EXPECT_EQ(shown,
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
}

}  // namespace
}  // namespace dvk
