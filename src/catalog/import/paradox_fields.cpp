#include "catalog/import/paradox_fields.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// Days between 1.1.0001, where Paradox counts dates from, and the start of the day numbers
// pxlib's calendar functions take.
constexpr long kParadoxDateOffset = 1721425;

uint32_t Le(const unsigned char* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The header's version byte: 3 and 4 for Paradox 3, 5 to 12 for Paradox 4 to 7, whose header
// is the longer one. pxlib accepts up to 15 but takes 13 to 15 for a version it does not know,
// and reads the longer header's second key field only for the versions it knows as longer.
constexpr unsigned kFirstVersion = 3;
constexpr unsigned kLongHeaderVersion = 5;
constexpr unsigned kLastVersion = 12;

// The key of an encrypted table: the first field, or in the longer header of later versions
// (which marks the first field FF00FF00) the second one. 0: not encrypted.
uint32_t EncryptionKey(const unsigned char* h) {
    const uint32_t first = Le(h + 0x25, 4);
    return first == 0xFF00FF00u ? Le(h + 0x5C, 4) : first;
}

// pxlib follows the chain of data blocks without a bound: a next-block number that points
// back into the chain (or, in an encrypted table, any damaged byte of a block) makes it loop
// for ever. So the chain is walked here first: every link must name a block of the file,
// once. Vendor tables are not encrypted, and an encrypted chain cannot be checked.
std::string CheckBlockChain(std::ifstream& in, const unsigned char* h, uint64_t headerSize,
                            uint64_t blockSize, uint32_t blocks) {
    if (EncryptionKey(h) != 0) return "таблица зашифрована, такие таблицы не читаются";
    std::vector<bool> seen(blocks + 1ull, false);
    for (uint32_t block = Le(h + 0x0E, 2); block != 0;) {
        if (block > blocks || seen[block]) return "цепочка блоков данных повреждена";
        seen[block] = true;
        unsigned char link[2] = {};
        in.seekg(static_cast<std::streamoff>(headerSize + (block - 1) * blockSize));
        if (!in.read(reinterpret_cast<char*>(link), sizeof link))
            return "цепочка блоков данных повреждена";
        block = Le(link, 2);
    }
    return "";
}

// pxlib tests a blank 4-byte value through an 8-byte long on 64-bit systems and so misses
// it; a field of zero bytes holds no value.
bool IsBlank(const char* data, int n) {
    for (int i = 0; i < n; ++i)
        if (data[i] != 0) return false;
    return true;
}

void OnPxError(pxdoc_t*, int level, const char* msg, void* data) {
    if (level != PX_Warning && data) static_cast<ParadoxDoc*>(data)->lastError = msg ? msg : "";
}

bool MapType(const pxfield_t& f, FieldDef& out) {
    switch (f.px_ftype) {
        case pxfAlpha:
            out.Type = FieldType::Text;
            out.Size = f.px_flen;
            return true;
        case pxfShort:
            out.Type = FieldType::Int16;
            return true;
        case pxfLong:
            out.Type = FieldType::Int32;
            return true;
        case pxfAutoInc:
            out.Type = FieldType::AutoInc;
            return true;
        case pxfNumber:
            out.Type = FieldType::Decimal;
            out.Size = 0;
            return true;
        case pxfCurrency:
            out.Type = FieldType::Money;
            return true;
        case pxfBCD:
            out.Type = FieldType::Decimal;
            out.Size = f.px_fdc;
            return true;
        case pxfDate:
            out.Type = FieldType::Date;
            return true;
        case pxfLogical:
            out.Type = FieldType::Logical;
            return true;
        default:
            return false;  // memos, pictures, times: nothing the program reads
    }
}

// pxlib copies a value of fixed size into a buffer of that size by the length the header
// gives, so a damaged length overruns its stack. Fields the program skips are only stepped over.
bool LengthFits(const pxfield_t& f) {
    switch (f.px_ftype) {
        case pxfAlpha:
            return f.px_flen >= 1 && f.px_flen <= 255;
        case pxfShort:
            return f.px_flen == 2;
        case pxfLong:
        case pxfAutoInc:
        case pxfDate:
            return f.px_flen == 4;
        case pxfNumber:
        case pxfCurrency:
            return f.px_flen == 8;
        case pxfLogical:
            return f.px_flen == 1;
        case pxfBCD:
            return f.px_flen == 17 && f.px_fdc >= 0 && f.px_fdc <= 32;
        default:
            return true;
    }
}

FieldValue ReadBcd(pxdoc_t* doc, char* data, const ParadoxColumn& c) {
    const Error bad("неверное десятичное число");
    // The first byte holds the sign and the number of decimals. pxlib refuses a count other
    // than the field's but keeps the buffer it took for the digits.
    if (data[0] != 0 && (static_cast<unsigned char>(data[0]) & 0x3F) != c.Decimals) throw bad;
    char* s = nullptr;
    const int rc = PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(data), c.Decimals, &s);
    if (rc < 0) throw bad;
    if (rc == 0 || !s) return FieldValue();
    std::string text = s;
    doc->free(doc, s);
    for (char& ch : text)
        if (ch == ',') ch = '.';
    // pxlib turns a damaged digit nibble into a character past '9'.
    try {
        return FieldValue(FieldValue(text).AsFloat());
    } catch (const Error&) {
        throw bad;
    }
}

// A fixed-point number as pxlib's BCD writer takes it: digits, "." and the decimals, written
// without the locale (the desktop program runs under the user's).
std::string BcdText(double value, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, r.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

long CheckedInteger(const FieldValue& v, long lo, long hi) {
    const int64_t i = v.AsInteger();
    // The least value of a short or long is the field's blank, so it cannot be written.
    if (i < lo || i > hi)
        throw Error("значение " + std::to_string(i) + " вне допустимого диапазона (" +
                    std::to_string(lo) + ".." + std::to_string(hi) + ")");
    return static_cast<long>(i);
}

}  // namespace

std::string CheckParadoxHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[0x60] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return "файл короче заголовка таблицы";
    in.seekg(0, std::ios::end);
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    const uint32_t recordSize = Le(h + 0x00, 2);
    const uint32_t headerSize = Le(h + 0x02, 2);
    const uint32_t fileType = h[0x04];
    const uint32_t blockKb = h[0x05];
    const uint32_t records = Le(h + 0x06, 4);
    const uint32_t blocks = Le(h + 0x0C, 2);
    const uint32_t fields = Le(h + 0x21, 2);
    if (fileType != 0 && fileType != 2) return "это не файл таблицы Paradox";
    if (recordSize == 0 || fields == 0 || headerSize < 0x58) return "заголовок таблицы поврежден";
    // A table has at most 255 fields, each described in the header by at least 7 bytes (type
    // and size, a name pointer, a name). pxlib reads a name byte by byte up to 300 bytes past
    // the end of the file, so 65535 fields kept it reading for minutes.
    if (fields > 255 || 0x58 + fields * 7 > headerSize)
        return "заголовок таблицы поврежден (число полей)";
    if (blockKb != 1 && blockKb != 2 && blockKb != 3 && blockKb != 4 && blockKb != 8 &&
        blockKb != 16 && blockKb != 32)
        return "заголовок таблицы поврежден (размер блока)";
    if (h[0x39] < kFirstVersion || h[0x39] > kLastVersion)
        return "неизвестная версия формата таблицы (" + std::to_string(h[0x39]) + ")";
    // An older header marked as the longer one would make pxlib decrypt the blocks with a key
    // it never read, and walk a chain of garbage for minutes.
    if (Le(h + 0x25, 4) == 0xFF00FF00u && h[0x39] < kLongHeaderVersion)
        return "заголовок таблицы поврежден (признак шифрования)";
    const uint64_t blockSize = blockKb * 1024ull;
    if (size < headerSize + blocks * blockSize)
        return "файл обрезан: " + std::to_string(size) + " байт вместо " +
               std::to_string(headerSize + blocks * blockSize);
    if (records > blocks * ((blockSize - 6) / recordSize))
        return "число записей в заголовке больше, чем помещается в файле";
    return CheckBlockChain(in, h, headerSize, blockSize, blocks);
}

ParadoxDoc::ParadoxDoc() : doc(PX_new3(OnPxError, nullptr, nullptr, nullptr, this)) {}

ParadoxDoc::~ParadoxDoc() {
    if (doc) PX_delete(doc);
}

std::vector<ParadoxColumn> ParadoxColumns(pxdoc_t* doc) {
    const int n = PX_get_num_fields(doc);
    pxfield_t* pf = PX_get_fields(doc);
    if (n <= 0 || !pf) throw Error("в таблице нет полей");
    std::vector<ParadoxColumn> columns;
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        ParadoxColumn c;
        c.Field.Name = FromCp1251(pf[i].px_fname ? pf[i].px_fname : "");
        c.Readable = MapType(pf[i], c.Field);
        if (c.Readable && !LengthFits(pf[i]))
            throw Error("описание поля [" + c.Field.Name + "] повреждено (длина " +
                        std::to_string(pf[i].px_flen) + ")");
        c.Offset = offset;
        c.Length = pf[i].px_flen;
        c.Type = pf[i].px_ftype;
        c.Decimals = pf[i].px_fdc;
        columns.push_back(c);
        offset += pf[i].px_flen;
    }
    if (offset != PX_get_recordsize(doc))
        throw Error("описание полей не совпадает с размером записи");
    return columns;
}

FieldValue ReadParadoxValue(pxdoc_t* doc, char* record, const ParadoxColumn& c) {
    char* data = record + c.Offset;
    switch (c.Type) {
        case pxfAlpha: {
            char* s = nullptr;
            if (PX_get_data_alpha(doc, data, c.Length, &s) <= 0 || !s)
                return FieldValue(std::string());
            std::string text = FromCp1251(s);
            doc->free(doc, s);
            return FieldValue(std::move(text));
        }
        case pxfShort: {
            short v = 0;
            return PX_get_data_short(doc, data, c.Length, &v) > 0 ? FieldValue(int(v))
                                                                  : FieldValue();
        }
        case pxfLong:
        case pxfAutoInc: {
            long v = 0;
            if (IsBlank(data, 4) || PX_get_data_long(doc, data, c.Length, &v) <= 0)
                return FieldValue();
            return FieldValue(v);
        }
        case pxfNumber:
        case pxfCurrency: {
            double v = 0;
            if (PX_get_data_double(doc, data, c.Length, &v) <= 0) return FieldValue();
            // A currency field is handed over as the stored double: the store's money field
            // rounds it, and refuses (naming the file, record and field) what money cannot hold.
            return FieldValue(v);
        }
        case pxfBCD:
            return ReadBcd(doc, data, c);
        case pxfDate: {
            long days = 0;
            if (IsBlank(data, 4) || PX_get_data_long(doc, data, c.Length, &days) <= 0)
                return FieldValue();
            int y = 0, m = 0, d = 0;
            PX_SdnToGregorian(days + kParadoxDateOffset, &y, &m, &d);
            // pxlib gives 0.0.0 for a day before its calendar starts, and a damaged value may
            // lie far beyond the years a date holds.
            if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
                throw Error("неверная дата");
            return FieldValue(MakeDate(y, m, d));
        }
        case pxfLogical: {
            char v = 0;
            return PX_get_data_byte(doc, data, c.Length, &v) > 0 ? FieldValue(v != 0)
                                                                 : FieldValue();
        }
    }
    return FieldValue();
}

void WriteParadoxValue(pxdoc_t* doc, char* record, const ParadoxColumn& c, const FieldValue& v) {
    char* data = record + c.Offset;
    const bool blank =
        v.IsNull() || (v.GetKind() == FieldValue::Kind::Text && v.AsString().empty());
    if (blank || !c.Readable) {
        if (c.Readable) std::memset(data, 0, static_cast<size_t>(c.Length));
        return;
    }
    switch (c.Type) {
        case pxfAlpha: {
            std::string text = ToCp1251(v.AsString());
            if (text.size() > static_cast<size_t>(c.Length))
                throw Error("текст длиннее поля (" + std::to_string(c.Length) + " символов)");
            PX_put_data_alpha(doc, data, c.Length, text.data());
            return;
        }
        case pxfShort:
            PX_put_data_short(doc, data, 2, static_cast<short>(CheckedInteger(v, -32767, 32767)));
            return;
        case pxfLong:
        case pxfAutoInc:
            PX_put_data_long(doc, data, 4,
                             static_cast<int>(CheckedInteger(v, -INT32_MAX, INT32_MAX)));
            return;
        case pxfNumber:
            PX_put_data_double(doc, data, 8, v.AsFloat());
            return;
        case pxfCurrency:
            PX_put_data_double(doc, data, 8, v.AsMoney().ToDouble());
            return;
        case pxfBCD: {
            std::string text = BcdText(v.AsFloat(), c.Decimals);
            PX_put_data_bcd(doc, data, c.Decimals, text.data());
            return;
        }
        case pxfDate: {
            int y = 0, m = 0, d = 0;
            DecodeDate(v.AsDate(), y, m, d);
            PX_put_data_long(doc, data, 4,
                             static_cast<int>(PX_GregorianToSdn(y, m, d) - kParadoxDateOffset));
            return;
        }
        case pxfLogical:
            PX_put_data_byte(doc, data, 1, v.AsBool() ? 1 : 0);
            return;
    }
}

}  // namespace dvk
