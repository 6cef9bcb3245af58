/*
 * Converts between cp1251 bytes and UTF-8, and does case mapping, comparison, slicing and trimming
 * on UTF-8 text. Decoding maps bytes below 0x80 to themselves and the rest through kHigh. Encoding
 * goes back through EncodeOne, which finds a byte or reports -1, so ToCp1251 can throw and
 * TryToCp1251 can return nothing. NextCodePoint is the one UTF-8 reader used for case mapping,
 * length and slicing, so malformed bytes are treated alike everywhere: each becomes U+FFFD and
 * consumes one byte.
 */
#include "common/text.h"

#include <array>
#include <cstdint>

#include "common/error.h"

namespace dvk {
namespace {

// Characters of the cp1251 bytes 0x80..0xFF; 0x98 has none and round-trips as U+0098.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Writes the shortest UTF-8 form: one byte below 0x80, two below 0x800, three below 0x10000,
// otherwise four. U+0410 gives 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at i and advances i; a malformed byte decodes as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 >> 5) == 6) {
        extra = 1, c = b0 & 0x1F;
    } else if ((b0 >> 4) == 14) {
        extra = 2, c = b0 & 0x0F;
    } else if ((b0 >> 3) == 30) {
        extra = 3, c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut by the end of the text is malformed. Only the lead byte is consumed, so its
    // trailing bytes are read again as stray bytes.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // A broken sequence also consumes only the lead byte, so the byte that broke it starts the
        // next read.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return c;
}

int EncodeOne(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    // А..я, the bulk of every Russian text, sit in one run at 0xC0..0xFF.
    if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
    // Any other character is looked up in kHigh, whose index k stands for byte 0x80 + k. A
    // character found nowhere gives -1.
    for (size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}

// Every mapping stays within one UTF-8 length class (ASCII to ASCII, U+04xx to U+04xx), so
// upper-casing a well-formed text never changes its byte length.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;  // а..я
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;  // ѐ..џ (ё, ў, є ...)
    if (c == 0x0491) return 0x0490;                   // ґ
    return c;
}

// The exact inverse of UpperOf on the same ranges: U+0401 goes back to U+0451.
char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x0490) return 0x0491;
    return c;
}

template <typename F>
std::string MapChars(std::string_view utf8, F f) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) AppendUtf8(out, f(NextCodePoint(utf8, i)));
    return out;
}

}  // namespace

std::string FromCp1251(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b < 0x80 ? char32_t(b) : kHigh[b - 0x80]);
    }
    return out;
}

std::optional<std::string> TryToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const int b = EncodeOne(NextCodePoint(utf8, i));
        if (b < 0) return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

std::string ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        // start keeps where the character began, so the message quotes exactly its UTF-8 bytes.
        const int b = EncodeOne(NextCodePoint(utf8, i));
        if (b < 0)
            throw Error(
                "Текст содержит символ, который нельзя сохранить в кодировке Windows-1251: \"" +
                std::string(utf8.substr(start, i - start)) + "\"");
        out += static_cast<char>(b);
    }
    return out;
}

bool HasCp1251Form(std::string_view utf8) { return TryToCp1251(utf8).has_value(); }

int CompareCp1251(std::string_view a, std::string_view b) {
    const auto ca = TryToCp1251(a);
    const auto cb = TryToCp1251(b);
    // If either text has no cp1251 form, both are compared as UTF-8 bytes. The result is reduced
    // to -1, 0 or 1.
    const int r = (ca && cb) ? ca->compare(*cb) : a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::string UpperCase(std::string_view utf8) { return MapChars(utf8, UpperOf); }
std::string LowerCase(std::string_view utf8) { return MapChars(utf8, LowerOf); }

bool IsAscii(std::string_view text) {
    for (unsigned char ch : text)
        if (ch >= 0x80) return false;
    return true;
}

int CompareTextCI(std::string_view a, std::string_view b) {
    // Plain ASCII texts (field names, filter words, codes) are compared without decoding:
    // their cp1251 form is their own bytes, and only a-z change with the case.
    if (!IsAscii(a) || !IsAscii(b)) return CompareCp1251(UpperCase(a), UpperCase(b));
    // Upper-cased bytes are compared up to the shorter length; a text that is a prefix of the
    // other sorts first, so "AB" comes before "abc".
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto ca = static_cast<unsigned char>(UpperAscii(a[i]));
        const auto cb = static_cast<unsigned char>(UpperAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    // A malformed byte counts as one character, as NextCodePoint consumes it alone.
    for (size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
    return n;
}

std::string Utf8Left(std::string_view utf8, size_t n) {
    size_t i = 0;
    // Stops at the end of the text, so an n beyond the length returns the whole text; the cut
    // always falls between whole code points.
    for (size_t k = 0; k < n && i < utf8.size(); ++k) NextCodePoint(utf8, i);
    return std::string(utf8.substr(0, i));
}

std::string Utf8Right(std::string_view utf8, size_t n) {
    const size_t len = Utf8Length(utf8);
    if (n >= len) return std::string(utf8);
    size_t i = 0;
    // Skips len - n characters from the front: "абвг" with n 1 skips three characters (six bytes)
    // and returns "г".
    for (size_t k = 0; k < len - n; ++k) NextCodePoint(utf8, i);
    return std::string(utf8.substr(i));
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return std::string(text.substr(b, e - b));
}

std::string CsvField(std::string_view text) {
    // A field holding no separator, quote or line break goes out unchanged; a"b becomes "a""b".
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace dvk
