/*
 * Writes and reads the typed values of a spec stream. A text goes as a four-byte length followed
 * by cp1251 bytes; every other kind goes as a 16-byte record holding a two-byte kind tag and an
 * eight-byte little-endian payload. Reading decodes any numeric record into Numeric first and
 * converts from there to the kind asked for, so a Money, Double, Integer, Byte or Boolean record
 * can be read as any of these kinds, with range checks that turn damaged bytes into ReadError. A
 * text cut short is kept but marks the stream damaged, and EnsureComplete turns that mark into an
 * error. Line lists travel as one CR LF-joined text.
 */
#include "common/value_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/error.h"
#include "common/prompt.h"
#include "common/text.h"

namespace dvk {
namespace {

constexpr size_t kRecordSize = 16;

// Tag in bytes 0..1, low byte first; bytes 2..7 zero; payload from byte 8. A narrower payload
// leaves the rest zero, so a Byte record holds its value at byte 8 alone.
void WriteRecord(TSpecStream& s, ValueKind tag, const void* payload, size_t width) {
    unsigned char rec[kRecordSize] = {};
    const auto t = static_cast<uint16_t>(tag);
    rec[0] = static_cast<unsigned char>(t & 0xFF);
    rec[1] = static_cast<unsigned char>(t >> 8);
    std::memcpy(rec + 8, payload, width);  // the machine is little-endian, as the files are
    s.Write(rec, kRecordSize);
}

struct Record {
    uint16_t tag = 0;
    unsigned char payload[8] = {};

    template <typename T>
    T As() const {
        T v;
        std::memcpy(&v, payload, sizeof v);
        return v;
    }
};

// Bytes 2..7 are not checked. A short read throws at once, unlike a cut text, which only marks the
// stream.
Record ReadRecord(TSpecStream& s) {
    unsigned char rec[kRecordSize];
    if (s.Read(rec, kRecordSize) != kRecordSize) throw ReadError("Неожиданный конец потока данных");
    Record r;
    r.tag = static_cast<uint16_t>(rec[0] | (rec[1] << 8));
    std::memcpy(r.payload, rec + 8, 8);
    return r;
}

// Every numeric kind of a record, as the one wide value the conversions start from.
struct Numeric {
    enum { Int, Bool, Real, Cash } kind;
    int64_t i = 0;  // Int, Bool (-1 / 0), Cash (units of 1/10000)
    double d = 0;   // Real
};

// Empty decodes as integer zero, so an unset value reads as 0, 0.0, zero money or false. DateTime
// shares the double path, which lets ReadDateTime go through ReadDouble.
Numeric Decode(const Record& r) {
    switch (static_cast<ValueKind>(r.tag)) {
        case ValueKind::Empty:
            return {Numeric::Int, 0, 0};
        case ValueKind::Integer:
            return {Numeric::Int, r.As<int32_t>(), 0};
        case ValueKind::Byte:
            return {Numeric::Int, r.payload[0], 0};
        case ValueKind::Boolean:
            // Any nonzero word is true and held as -1, matching the 0xFFFF that WriteBool stores.
            return {Numeric::Bool, r.As<uint16_t>() != 0 ? -1 : 0, 0};
        case ValueKind::Double:
        case ValueKind::DateTime:
            return {Numeric::Real, 0, r.As<double>()};
        case ValueKind::Money:
            return {Numeric::Cash, r.As<int64_t>(), 0};
        default:
            break;
    }
    // Tags with no numeric payload, Text among them, end here.
    throw ReadError("Неизвестный тип значения в потоке данных: " + std::to_string(r.tag));
}

[[noreturn]] void OutOfRange() {
    throw ReadError("Значение в потоке данных вне допустимого диапазона");
}

// Rounded to the nearest whole number, ties to even; a value that no int32 holds (or a NaN
// from damaged bytes) is a read error rather than undefined behaviour.
int32_t ToWhole(const Numeric& n) {
    int64_t whole = n.i;
    if (n.kind == Numeric::Real) {
        const double r = std::nearbyint(n.d);
        // The negated test also rejects NaN, for which both comparisons are false.
        if (!(r >= INT32_MIN && r <= INT32_MAX)) OutOfRange();
        return static_cast<int32_t>(r);
    }
    if (n.kind == Numeric::Cash) {
        // Division truncates toward zero, then the remainder decides. 2.5 (25000 units) stays 2,
        // 3.5 becomes 4, -3.5 becomes -4, and 2.6 becomes 3.
        whole = n.i / Money::kScale;
        const int64_t rest = n.i % Money::kScale, half = Money::kScale / 2;
        if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
        if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
    }
    if (whole < INT32_MIN || whole > INT32_MAX) OutOfRange();
    return static_cast<int32_t>(whole);
}

// A NaN or an infinity is no value any document keeps: it comes from damaged bytes and would
// spread into sizes and amounts.
double ToReal(const Numeric& n) {
    switch (n.kind) {
        case Numeric::Real:
            if (!std::isfinite(n.d)) OutOfRange();
            return n.d;
        case Numeric::Cash:
            // Units are divided by the scale: 12345 units give 1.2345.
            return static_cast<double>(n.i) / Money::kScale;
        default:
            return static_cast<double>(n.i);
    }
}

Money ToMoney(const Numeric& n) {
    switch (n.kind) {
        // The bound check below also rejects NaN, since the negated comparison is true for it.
        case Numeric::Real:
            // Beyond 9.2e14 the units of 1/10000 no longer fit 64 bits.
            if (!(std::fabs(n.d) < 9.2e14)) OutOfRange();
            return Money::FromDouble(n.d);
        case Numeric::Cash:
            return Money::FromUnits(n.i);
        default:
            // Int and Bool go through FromInt, so a true Boolean record read as money is -1.
            return Money::FromInt(n.i);
    }
}

// A nonzero value of any kind is true, including a Money record holding a single unit.
bool ToBool(const Numeric& n) { return n.kind == Numeric::Real ? n.d != 0 : n.i != 0; }

std::string ReadCountedString(TSpecStream& s) {
    unsigned char len[4];
    if (s.Read(len, 4) != 4) throw ReadError("Неожиданный конец потока данных");
    int32_t n;
    std::memcpy(&n, len, 4);
    // The length is a four-byte int32 in the same byte order as the records; a negative one is
    // refused before anything is allocated.
    if (n < 0) throw ReadError("Неверная длина строки в потоке данных: " + std::to_string(n));
    if (n == 0) return {};
    // Only what the stream still holds is allocated: a damaged length cannot ask for gigabytes.
    const size_t available = s.Size() - s.Position();
    std::string bytes(std::min(static_cast<size_t>(n), available), '\0');
    const size_t got = s.Read(bytes.data(), bytes.size());
    // got falls below n when the stream ends early, since bytes was sized to at most what
    // remained.
    if (got < static_cast<size_t>(n)) {
        if (Prompt* p = s.GetPrompt())
            p->ShowError("Ошибка чтения строки из потока!\r\nЗаказано: [" + std::to_string(n) +
                         " символов], Считано: [" + std::to_string(got) + " символов]!");
        // Reading goes on with the cut text, as it always has; the stream remembers the damage
        // so that the document load fails at its end instead of passing a cut file as whole.
        s.MarkDamaged();
        // Only what was actually read is kept and decoded.
        bytes.resize(got);
    }
    // The stored system kept texts as zero-terminated buffers: a zero byte ends the text.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    // Decoding comes after the cut at the zero byte, so nothing after it reaches the text.
    return FromCp1251(bytes);
}

}  // namespace

void EnsureComplete(const TSpecStream& s) {
    // Uses the same message as a short record read, so a cut text and a cut record look alike to
    // the caller.
    if (s.Damaged()) throw ReadError("Неожиданный конец потока данных");
}

ValueKind KindOf(const Value& value) {
    // Entries must follow the order of Value's alternatives, because value.index() picks the
    // entry.
    static constexpr ValueKind kKinds[] = {
        ValueKind::Text,     ValueKind::Integer, ValueKind::Double, ValueKind::Money,
        ValueKind::DateTime, ValueKind::Boolean, ValueKind::Byte};
    return kKinds[value.index()];
}

void WriteString(TSpecStream& s, const std::string& utf8) {
    // ToCp1251 throws before anything is written, so a text with no cp1251 form leaves the stream
    // unchanged.
    const std::string bytes = ToCp1251(utf8);
    // The length counts bytes of the cp1251 form, not UTF-8 bytes.
    const auto n = static_cast<int32_t>(bytes.size());
    s.Write(&n, 4);
    s.Write(bytes.data(), bytes.size());
}

void WriteInt(TSpecStream& s, int32_t v) { WriteRecord(s, ValueKind::Integer, &v, sizeof v); }
void WriteDouble(TSpecStream& s, double v) { WriteRecord(s, ValueKind::Double, &v, sizeof v); }
// Widened to double and stored as a Double record; ReadFloat narrows it back after a range check.
void WriteFloat(TSpecStream& s, float v) { WriteDouble(s, static_cast<double>(v)); }
void WriteMoney(TSpecStream& s, Money v) {
    const int64_t units = v.Units();
    WriteRecord(s, ValueKind::Money, &units, sizeof units);
}
void WriteDateTime(TSpecStream& s, DateTime v) {
    // Stored as its Days value under the DateTime tag, which Decode reads as a double.
    WriteRecord(s, ValueKind::DateTime, &v.Days, sizeof v.Days);
}
void WriteBool(TSpecStream& s, bool v) {
    const uint16_t w = v ? 0xFFFF : 0;
    WriteRecord(s, ValueKind::Boolean, &w, sizeof w);
}
void WriteByte(TSpecStream& s, uint8_t v) { WriteRecord(s, ValueKind::Byte, &v, sizeof v); }

void WriteStrings(TSpecStream& s, const std::vector<std::string>& lines) {
    // Each line, the last included, ends with CR LF; an empty list writes an empty text.
    WriteString(s, JoinLines(lines));
}

void WriteValue(TSpecStream& stream, const Value& value) {
    // The final else covers the remaining Byte alternative.
    std::visit(
        [&stream](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                WriteString(stream, v);
            else if constexpr (std::is_same_v<T, int32_t>)
                WriteInt(stream, v);
            else if constexpr (std::is_same_v<T, double>)
                WriteDouble(stream, v);
            else if constexpr (std::is_same_v<T, Money>)
                WriteMoney(stream, v);
            else if constexpr (std::is_same_v<T, DateTime>)
                WriteDateTime(stream, v);
            else if constexpr (std::is_same_v<T, bool>)
                WriteBool(stream, v);
            else
                WriteByte(stream, v);
        },
        value);
}

std::string ReadString(TSpecStream& s) { return ReadCountedString(s); }
int32_t ReadInt(TSpecStream& s) { return ToWhole(Decode(ReadRecord(s))); }
double ReadDouble(TSpecStream& s) { return ToReal(Decode(ReadRecord(s))); }
float ReadFloat(TSpecStream& s) {
    const double d = ReadDouble(s);
    // Values beyond float's range are refused rather than narrowed to infinity.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) OutOfRange();
    return static_cast<float>(d);
}
Money ReadMoney(TSpecStream& s) { return ToMoney(Decode(ReadRecord(s))); }
DateTime ReadDateTime(TSpecStream& s) { return DateTime{ReadDouble(s)}; }
bool ReadBool(TSpecStream& s) { return ToBool(Decode(ReadRecord(s))); }
uint8_t ReadByte(TSpecStream& s) { return static_cast<uint8_t>(ToWhole(Decode(ReadRecord(s)))); }

// SplitLines on a JoinLines result gives back the same list, empty lines included.
std::vector<std::string> ReadStrings(TSpecStream& s) { return SplitLines(ReadString(s)); }

Value ReadValue(TSpecStream& stream, ValueKind expected) {
    switch (expected) {
        case ValueKind::Text:
            return ReadString(stream);
        case ValueKind::Integer:
            return ReadInt(stream);
        case ValueKind::Double:
            return ReadDouble(stream);
        case ValueKind::Money:
            return ReadMoney(stream);
        case ValueKind::DateTime:
            return ReadDateTime(stream);
        case ValueKind::Boolean:
            return ReadBool(stream);
        case ValueKind::Byte:
            return ReadByte(stream);
        // Empty has no reader of its own, so it falls through to the error.
        case ValueKind::Empty:
            break;
    }
    throw Error("Нельзя прочитать значение без типа");
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // CR, LF and CRLF each end a line, with CRLF counted once: "a\r\nb" gives two lines,
        // "a\n\rb" gives three.
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Trailing text without a terminator is kept only when nonempty; empty lines before a
    // terminator are always kept.
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    // Every line gets CR LF, so the text ends with a line break unless the list is empty.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace dvk
