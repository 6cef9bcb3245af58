#pragma once
// Windows-1251 text at the boundaries, UTF-8 in memory.
// Stored files, the settings INI and the catalog tables hold cp1251 bytes; everything inside
// the program is UTF-8. A UTF-8 text without a cp1251 form is refused (ToCp1251 throws), never
// silently replaced. Comparisons that the stored system made byte by byte are made here on the
// cp1251 form, and the case-insensitive ones upper-case Cyrillic as well as Latin letters.
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

// Decodes cp1251 bytes; every byte has a character, so this never fails.
std::string FromCp1251(std::string_view bytes);

// Encodes UTF-8 as cp1251; throws dvk::Error naming the first character that has no form.
std::string ToCp1251(std::string_view utf8);
[[nodiscard]] std::optional<std::string> TryToCp1251(std::string_view utf8);
bool HasCp1251Form(std::string_view utf8);

// Byte order of the cp1251 forms: <0, 0, >0. Texts without a form compare by their UTF-8 bytes.
int CompareCp1251(std::string_view a, std::string_view b);

// Upper and lower case of Latin and Cyrillic letters (Ё/ё included); other characters unchanged.
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);

// Whether every byte is below 0x80: such a text is its own cp1251 form.
bool IsAscii(std::string_view text);
// A-Z for a-z; every other byte unchanged.
inline char UpperAscii(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Case-insensitive comparison in cp1251 byte order of the upper-cased forms.
int CompareTextCI(std::string_view a, std::string_view b);
inline bool SameTextCI(std::string_view a, std::string_view b) { return CompareTextCI(a, b) == 0; }

// Length in characters (code points) of a UTF-8 text, and the first n characters of it.
size_t Utf8Length(std::string_view utf8);
std::string Utf8Left(std::string_view utf8, size_t n);
std::string Utf8Right(std::string_view utf8, size_t n);

// Trims blanks (spaces, tabs, CR, LF and other control characters) from both ends.
std::string Trim(std::string_view text);

// One cell of a ";"-separated sheet: quoted, with its quotes doubled, only when it holds a
// ";", a quote or a line break (RFC 4180 with ";" as the separator).
std::string CsvField(std::string_view text);

}  // namespace dvk
