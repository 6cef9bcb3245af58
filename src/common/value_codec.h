#pragma once
// The value codec: a document is a flat sequence of values with no names and no lengths.
//   text:       int32 little-endian byte count N, then N cp1251 bytes (no terminator);
//   any other:  16 bytes = uint16 tag, 6 zero bytes, 8-byte little-endian payload.
// The reader names the kind it expects; a stored tag of another numeric kind is converted
// (integers, booleans, doubles, money and date-times into one another). Reading past the end
// of the stream, a negative length, an unknown tag or a stored number that the expected kind
// cannot hold (a NaN or an infinity for any kind) throws ReadError. A string shorter than its
// length prefix shows the system's message through the stream's Prompt and reading goes on with the
// cut text, but the stream is marked damaged: a document load calls EnsureComplete at its end, so a
// cut file never loads. Texts are UTF-8 in memory; writing a text without a cp1251 form throws
// dvk::Error.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/datetime.h"
#include "common/memory_stream.h"
#include "common/money.h"

namespace dvk {

enum class ValueKind : uint16_t {
    Empty = 0x0000,
    Integer = 0x0003,
    Double = 0x0005,
    Money = 0x0006,
    DateTime = 0x0007,
    Boolean = 0x000B,
    Byte = 0x0011,
    Text = 0xFFFF,  // not a tag: texts are counted strings
};

using Value = std::variant<std::string, int32_t, double, Money, DateTime, bool, uint8_t>;

ValueKind KindOf(const Value& value);
// Throws ReadError when a string of the stream was cut short (the stream is damaged).
void EnsureComplete(const TSpecStream& stream);
void WriteValue(TSpecStream& stream, const Value& value);
// Reads one value of the expected kind (Empty is not a kind one can expect).
Value ReadValue(TSpecStream& stream, ValueKind expected);

void WriteString(TSpecStream& s, const std::string& utf8);
void WriteInt(TSpecStream& s, int32_t v);
void WriteDouble(TSpecStream& s, double v);
void WriteFloat(TSpecStream& s, float v);  // widened to double
void WriteMoney(TSpecStream& s, Money v);
void WriteDateTime(TSpecStream& s, DateTime v);
void WriteBool(TSpecStream& s, bool v);
void WriteByte(TSpecStream& s, uint8_t v);
// Lines each followed by CR LF, as one counted string; an empty list is the empty string.
void WriteStrings(TSpecStream& s, const std::vector<std::string>& lines);

std::string ReadString(TSpecStream& s);
int32_t ReadInt(TSpecStream& s);
double ReadDouble(TSpecStream& s);
float ReadFloat(TSpecStream& s);  // narrowed from the stored double
Money ReadMoney(TSpecStream& s);
DateTime ReadDateTime(TSpecStream& s);
bool ReadBool(TSpecStream& s);
uint8_t ReadByte(TSpecStream& s);
// Splits at CR LF, CR or LF; a final line break gives no empty last line.
std::vector<std::string> ReadStrings(TSpecStream& s);

// The lines of a multi-line text and back (the CR LF form the files keep).
std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace dvk
