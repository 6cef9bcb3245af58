/*
 * Tests the value codec over TSpecStream. It checks the exact bytes written for each value kind,
 * round trips, and reading a stored kind as a different expected kind. It also checks that
 * damaged, truncated or short data ends in ReadError, and that text with no cp1251 form is
 * refused. Bytes and Record build the expected bytes, while Written, WrittenFloat and WrittenLines
 * produce the actual ones. A stream must be rewound with Seek(0) before anything written to it is
 * read back. RecordingPrompt catches the error messages a stream raises.
 */
#include "common/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/error.h"
#include "support/recording_prompt.h"

namespace dvk {
namespace {

// Each int is narrowed to char, so 0xFF is stored as the byte 255.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// A 16-byte record as the files hold it: tag, six zero bytes, payload, zero padding.
std::string Record(uint16_t tag, const void* payload, size_t width) {
    std::string rec(16, '\0');
    // The tag is stored low byte first.
    rec[0] = static_cast<char>(tag & 0xFF);
    rec[1] = static_cast<char>(tag >> 8);
    // The payload begins at offset 8. Callers pass widths of 2 or 8, which fit inside the 16
    // bytes.
    std::memcpy(rec.data() + 8, payload, width);
    return rec;
}

// Writes one Value into a fresh stream and returns everything it holds.
std::string Written(const Value& v) {
    TSpecStream s;
    WriteValue(s, v);
    return s.Bytes();
}

std::string WrittenFloat(float v) {
    TSpecStream s;
    WriteFloat(s, v);
    return s.Bytes();
}

std::string WrittenLines(const std::vector<std::string>& lines) {
    TSpecStream s;
    WriteStrings(s, lines);
    return s.Bytes();
}

TEST(ValueCodec, WritesTheStoredLayouts) {
    // Written as a float and widened, 0.1f does not equal the double 0.1, so the expected payload
    // is built from the widened float.
    const double tenthAsFloat = static_cast<double>(0.1f);
    // 12.3456 at four decimals is 123456 units, the int64 that the money record carries.
    const int64_t moneyUnits = 123456;
    const double day = 43831.5;
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"empty string", Written(std::string()), Bytes({0, 0, 0, 0})},
        {"cp1251 text", Written(std::string("Жа")), Bytes({2, 0, 0, 0, 0xC6, 0xE0})},
        {"true", Written(true), Bytes({0x0B, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0})},
        {"false", Written(false), Bytes({0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"integer 1", Written(int32_t{1}), Bytes({3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"integer -2", Written(int32_t{-2}),
         Bytes({3, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
        {"byte", Written(uint8_t{200}),
         Bytes({0x11, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0})},
        {"money", Written(Money::FromDouble(12.3456)), Record(0x0006, &moneyUnits, 8)},
        {"date-time", Written(DateTime{day}), Record(0x0007, &day, 8)},
        // A float is widened: the double nearest the float 0.1, not the double nearest 0.1.
        {"float 0.1", WrittenFloat(0.1f), Record(0x0005, &tenthAsFloat, 8)},
        {"lines a, b", WrittenLines({"a", "b"}),
         Bytes({6, 0, 0, 0, 'a', '\r', '\n', 'b', '\r', '\n'})},
        {"no lines", WrittenLines({}), Bytes({0, 0, 0, 0})},
    };
    // Each case names itself on failure, because the bytes alone are hard to read.
    for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

TEST(ValueCodec, EveryKindReadsBackAsWritten) {
    // The values are written back to back and then read in the same order, with each value's own
    // kind. The empty string comes last, to check that a zero length ends the stream cleanly.
    const Value values[] = {std::string("Заказ №12 «ёлка»"),
                            int32_t{-123456},
                            3.141592653589793,
                            Money::FromUnits(-98765432101),
                            DateTime{44000.75},
                            true,
                            false,
                            uint8_t{255},
                            std::string()};
    TSpecStream s;
    for (const auto& v : values) WriteValue(s, v);
    // Writing leaves the position at the end, so reading starts only after this rewind.
    s.Seek(0);
    for (const auto& v : values) EXPECT_EQ(ReadValue(s, KindOf(v)), v);
    // AtEnd confirms that the readers consumed exactly the bytes the writers produced.
    EXPECT_TRUE(s.AtEnd());
}

TEST(ValueCodec, FloatAndStringListsRoundTrip) {
    TSpecStream s;
    WriteFloat(s, 0.1f);
    WriteStrings(s, {"первая", "", "третья"});
    s.Seek(0);
    // Widening on write and narrowing on read must give back the same float exactly.
    EXPECT_EQ(ReadFloat(s), 0.1f);
    EXPECT_EQ(ReadStrings(s), (std::vector<std::string>{"первая", "", "третья"}));
}

TEST(ValueCodec, ReadsLinesSplitAtAnyLineBreak) {
    struct Case {
        std::string stored;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},  // only the final break gives no empty line
        {"", {}},
    };
    // The stored text is built by hand, as a 4-byte length followed by raw bytes, so that CR, LF
    // and CRLF line breaks can each be tested.
    for (const auto& c : cases) {
        TSpecStream s;
        const auto n = static_cast<int32_t>(c.stored.size());
        s.Write(&n, 4);
        s.Write(c.stored.data(), c.stored.size());
        s.Seek(0);
        EXPECT_EQ(ReadStrings(s), c.lines) << c.stored;
    }
}

// One stored value read as another kind, as older files and changed fields require.
TEST(ValueCodec, ConvertsStoredKindsToTheExpectedKind) {
    // true converts to -1 and false to 0. Doubles and money become integers with ties going to
    // even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Money of 25000 units (2.5) gives 2, but
    // 25001 units gives 3. A double becomes money rounded to four decimals, so 1.23456 gives 12346
    // units.
    struct Case {
        const char* what;
        Value stored;
        ValueKind expected;
        Value result;
    } cases[] = {
        {"int to double", int32_t{7}, ValueKind::Double, 7.0},
        {"int to money", int32_t{7}, ValueKind::Money, Money::FromInt(7)},
        {"int to bool", int32_t{7}, ValueKind::Boolean, true},
        {"zero int to bool", int32_t{0}, ValueKind::Boolean, false},
        {"byte to int", uint8_t{200}, ValueKind::Integer, int32_t{200}},
        {"int to byte", int32_t{17}, ValueKind::Byte, uint8_t{17}},
        {"true to int", true, ValueKind::Integer, int32_t{-1}},
        {"true to double", true, ValueKind::Double, -1.0},
        {"true to money", true, ValueKind::Money, Money::FromInt(-1)},
        {"false to int", false, ValueKind::Integer, int32_t{0}},
        {"double to int, tie to even", 2.5, ValueKind::Integer, int32_t{2}},
        {"double to int, tie to even up", 3.5, ValueKind::Integer, int32_t{4}},
        {"negative double to int", -2.5, ValueKind::Integer, int32_t{-2}},
        {"double to int", 2.6, ValueKind::Integer, int32_t{3}},
        {"double to bool", 0.1, ValueKind::Boolean, true},
        {"double to money, four decimals", 1.23456, ValueKind::Money, Money::FromUnits(12346)},
        {"date-time to double", DateTime{43000.25}, ValueKind::Double, 43000.25},
        {"double to date-time", 43000.25, ValueKind::DateTime, DateTime{43000.25}},
        {"money to int, tie to even", Money::FromUnits(25000), ValueKind::Integer, int32_t{2}},
        {"money to int, tie to even up", Money::FromUnits(35000), ValueKind::Integer, int32_t{4}},
        {"negative money to int", Money::FromUnits(-35000), ValueKind::Integer, int32_t{-4}},
        {"money to int above the tie", Money::FromUnits(25001), ValueKind::Integer, int32_t{3}},
        {"money to double", Money::FromUnits(123456), ValueKind::Double, 12.3456},
        {"money to bool", Money::FromUnits(0), ValueKind::Boolean, false},
    };
    for (const auto& c : cases) {
        TSpecStream s;
        WriteValue(s, c.stored);
        s.Seek(0);
        // Each value is written with its own kind and read as the expected kind, which forces the
        // conversion path.
        EXPECT_EQ(ReadValue(s, c.expected), c.result) << c.what;
    }
}

TEST(ValueCodec, EmptyRecordReadsAsZeroOfEveryKind) {
    // Eighty zero bytes are five empty 16-byte records. Each reader takes its record's zero tag as
    // the zero of its own kind.
    TSpecStream s(std::string(16 * 5, '\0'));
    EXPECT_EQ(ReadInt(s), 0);
    EXPECT_EQ(ReadDouble(s), 0.0);
    EXPECT_EQ(ReadMoney(s), Money());
    EXPECT_FALSE(ReadBool(s));
    EXPECT_EQ(ReadByte(s), 0);
}

TEST(ValueCodec, ATextIsCutAtAStoredZeroByte) {
    // The stored length is 5, but a zero byte sits at index 2.
    TSpecStream s(Bytes({5, 0, 0, 0, 'a', 'b', 0, 'c', 'd'}));
    EXPECT_EQ(ReadString(s), "ab");
    EXPECT_TRUE(s.AtEnd());  // the whole stored length is consumed all the same
}

TEST(ValueCodec, DamagedValuesAreReadErrors) {
    const double huge = 1e12, nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int64_t maxUnits = std::numeric_limits<int64_t>::max();
    const uint16_t word = 1;
    struct Case {
        const char* what;
        std::string bytes;
        ValueKind expected;
    } cases[] = {
        {"unknown tag", Record(0x0008, &word, 2), ValueKind::Integer},
        {"negative length", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), ValueKind::Text},
        {"double beyond int32", Record(0x0005, &huge, 8), ValueKind::Integer},
        {"NaN as int", Record(0x0005, &nan, 8), ValueKind::Integer},
        {"NaN as money", Record(0x0005, &nan, 8), ValueKind::Money},
        {"money beyond int32", Record(0x0006, &maxUnits, 8), ValueKind::Integer},
        {"NaN as double", Record(0x0005, &nan, 8), ValueKind::Double},
        {"infinity as double", Record(0x0005, &inf, 8), ValueKind::Double},
        {"NaN as date", Record(0x0007, &nan, 8), ValueKind::DateTime},
        {"infinity as money", Record(0x0005, &inf, 8), ValueKind::Money},
    };
    for (const auto& c : cases) {
        TSpecStream s(c.bytes);
        EXPECT_THROW(ReadValue(s, c.expected), ReadError) << c.what;
    }
    // A float (sizes, quantities, rates) is kept as a double: one beyond the float's range
    // would become an infinity.
    const double beyondFloat = 1e308;
    // The stored double 1e308 lies beyond float range, so ReadFloat throws instead of narrowing it
    // to an infinity.
    TSpecStream s(Record(0x0005, &beyondFloat, 8));
    EXPECT_THROW(ReadFloat(s), ReadError);
}

// A file cut anywhere must fail its load with ReadError, never crash or pass as complete.
TEST(ValueCodec, TruncationAnywhereIsAReadError) {
    // Text comes first and last, so that cuts fall inside length fields and string bodies as well
    // as inside 16-byte records.
    const Value values[] = {std::string("Окно"), int32_t{5}, 2.5,        Money::FromInt(3),
                            DateTime{40000},     true,       uint8_t{1}, std::string("последняя")};
    TSpecStream whole;
    for (const auto& v : values) WriteValue(whole, v);
    // A cut can end inside a value, which throws at once, or inside a string, which only marks the
    // stream damaged. EnsureComplete at the end catches the second case.
    const auto readAll = [&values](TSpecStream& s) {
        for (const auto& v : values) ReadValue(s, KindOf(v));
        EnsureComplete(s);
    };
    // Every prefix from 0 bytes up to one byte short is tried. The full length is left out because
    // it must load.
    for (size_t cut = 0; cut < whole.Size(); ++cut) {
        RecordingPrompt prompt;
        TSpecStream s(whole.Bytes().substr(0, cut));
        // The prompt receives the short-string messages that some cuts raise.
        s.SetPrompt(&prompt);
        EXPECT_THROW(readAll(s), ReadError) << "cut at " << cut;
    }
}

// The system's behaviour: the message, then reading goes on; the load still fails at its end.
TEST(ValueCodec, AShortStringShowsTheSystemMessageThenGoesOnDamaged) {
    RecordingPrompt prompt;
    // The stored length is 10, but only three text bytes follow.
    TSpecStream s(Bytes({10, 0, 0, 0, 'a', 'b', 'c'}));
    s.SetPrompt(&prompt);
    EXPECT_EQ(ReadString(s), "abc");
    EXPECT_TRUE(s.Damaged());
    EXPECT_THROW(EnsureComplete(s), ReadError);
    EXPECT_EQ(
        prompt.Texts(RecordingPrompt::Kind::Error),
        std::vector<std::string>{"Ошибка чтения строки из потока!\r\nЗаказано: [10 символов], "
                                 "Считано: [3 символов]!"});
}

TEST(ValueCodec, AHugeDamagedLengthFailsWithoutAllocatingIt) {
    RecordingPrompt prompt;
    // The stored length is 2147483647 with one byte present. The string returned is the single
    // byte, and the message reports both counts.
    TSpecStream s(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'x'}));
    s.SetPrompt(&prompt);
    EXPECT_EQ(ReadString(s), "x");
    EXPECT_THROW(EnsureComplete(s), ReadError);
    EXPECT_EQ(prompt.Texts(RecordingPrompt::Kind::Error).at(0),
              "Ошибка чтения строки из потока!\r\nЗаказано: [2147483647 символов], "
              "Считано: [1 символов]!");
}

TEST(ValueCodec, ATextWithoutCp1251FormIsRefusedAndNothingWritten) {
    TSpecStream s;
    // The text with an emoji must throw Error before any byte reaches the stream, which the size
    // of 0 confirms.
    EXPECT_THROW(WriteString(s, "окно \xF0\x9F\x98\x80"), Error);
    EXPECT_EQ(s.Size(), 0u);
}

}  // namespace
}  // namespace dvk
