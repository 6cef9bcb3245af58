/*
 * Reads cp1251 settings text into UTF-8 lines and keeps them in order, so every lookup scans those
 * lines again. FindSection finds the header, SectionEnd the next header, and FindKey the key line
 * between them. Reads parse the stored value text when asked. Writes edit or insert a single line.
 * Serialize joins the lines with the break kind taken from the first line, and ends with a break
 * only if the input did.
 */
#include "common/ini_file.h"

#include <charconv>
#include <cmath>

#include "common/file_io.h"
#include "common/text.h"

namespace dvk {
namespace {

bool IsHeader(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == '['; }

bool IsComment(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// Without a "]" the name runs to the end of the line, so "[Main" names "Main"; Trim makes "[ Main
// ]" name "Main" as well.
std::string HeaderName(std::string_view trimmed) {
    const size_t close = trimmed.find(']');
    return Trim(
        trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line, or nullopt for any other line.
std::optional<std::string> KeyOf(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || IsHeader(trimmed) || IsComment(trimmed)) return std::nullopt;
    // Headers and comments are ruled out first, so "; a=b" is no key; the "=" is found in the
    // untrimmed text, and a line "=x" yields the empty key.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(text.substr(0, eq));
}

// Only a pair of the same quote kind is removed: "'a'" reads a, while "'a"" and a lone quote stay
// as they are.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    const std::string t = Trim(text);
    std::string_view digits = t;
    int base = 10;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2), base = 16;
    } else if (digits.starts_with("$")) {
        digits.remove_prefix(1), base = 16;
    }
    // The sign is taken before the prefix, so "-$10" is -16; a second sign is refused here because
    // from_chars would accept a minus, so "--5" and "0x-5" read as nullopt.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // The magnitude is read as int64 before the sign is applied, so "-2147483648" reaches
    // INT32_MIN while "2147483648" fails the range check.
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

// to_chars without a precision gives the shortest text that reads back the same float: 0.5f gives
// "0.5", which becomes "0,5"; on a to_chars error the result is empty.
std::string FormatIniFloat(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, ec == std::errc() ? end : buf);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::optional<float> ParseIniFloat(std::string_view text) {
    std::string t = Trim(text);
    for (char& c : t)
        if (c == ',') c = '.';
    // from_chars accepts no leading "+", so it is dropped here; the end check refuses "1,000.5",
    // which becomes "1.000.5".
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "inf" and "nan" parse as text but are refused here.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "a\r\nb" gives eol_ "\r\n", finalEol_ false and lines "a" and "b". A trailing "\n" adds no empty
// last line, because the loop stops when start reaches the size. Text without any "\n" keeps the
// CR LF default.
IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    const size_t firstBreak = bytes.find('\n');
    if (firstBreak != std::string_view::npos)
        ini.eol_ = firstBreak > 0 && bytes[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    ini.finalEol_ = bytes.empty() || bytes.back() == '\n';
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // A CR is stripped from every line, so lines with mixed breaks are all written back with
        // the first line's kind.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ini.lines_.push_back({FromCp1251(line)});
        start = end + 1;
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& file) { return Parse(ReadWholeFile(file)); }

std::string IniFile::Serialize() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += ToCp1251(lines_[i].text);
        // Every line but the last gets a break; the last gets one only when the input ended with
        // one or was empty.
        if (i + 1 < lines_.size() || finalEol_) out += eol_;
    }
    return out;
}

void IniFile::Save(const std::filesystem::path& file) const {
    WriteFileAtomically(file, Serialize());
}

int IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string trimmed = Trim(lines_[i].text);
        // The first matching header wins, so a duplicate section further down is never read or
        // written.
        if (IsHeader(trimmed) && SameTextCI(HeaderName(trimmed), section))
            return static_cast<int>(i);
    }
    return -1;
}

int IniFile::SectionEnd(int sectionLine) const {
    int i = sectionLine + 1;
    while (i < static_cast<int>(lines_.size()) &&
           !IsHeader(Trim(lines_[static_cast<size_t>(i)].text)))
        ++i;
    return i;
}

int IniFile::FindKey(int sectionLine, std::string_view key) const {
    // A missing section gives -1 here, so Value returns nullopt and every Read falls back to its
    // default.
    if (sectionLine < 0) return -1;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const auto name = KeyOf(lines_[static_cast<size_t>(i)].text);
        if (name && SameTextCI(*name, key)) return i;
    }
    return -1;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(FindSection(section), key) >= 0;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const int line = FindKey(FindSection(section), key);
    if (line < 0) return std::nullopt;
    const std::string& text = lines_[static_cast<size_t>(line)].text;
    // The value starts after the first "=", so "a=b=c" reads "b=c"; it is trimmed before
    // unquoting, so blanks outside the quotes do not stop their removal.
    return Unquote(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    auto value = Value(section, key);
    return value ? *value : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    const auto value = Value(section, key);
    if (!value) return def;
    return ParseInteger(*value).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // Any parsed non-zero value is true, "-1" and "0x10" included; a value that does not parse
    // gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

float IniFile::ReadFloat(std::string_view section, std::string_view key, float def) const {
    const auto value = Value(section, key);
    if (!value) return def;
    return ParseIniFloat(*value).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Both conversions throw before lines_ is touched. A section name is only converted when it is
    // about to be added, because an existing header is not rewritten.
    ToCp1251(value);  // refuse a text the file cannot hold before anything changes
    ToCp1251(key);
    int header = FindSection(section);
    if (header < 0) {
        ToCp1251(section);
        // The new section goes at the end of the file with no blank line before it, and its key
        // then lands right after the header, since SectionEnd equals the line count.
        lines_.push_back({"[" + std::string(section) + "]"});
        header = static_cast<int>(lines_.size()) - 1;
    }
    const int line = FindKey(header, key);
    if (line >= 0) {
        std::string& text = lines_[static_cast<size_t>(line)].text;
        // Everything up to and including "=" is kept as it is (the key's spelling and its blanks).
        // The rest, quotes included, is replaced by value unquoted.
        text = text.substr(0, text.find('=') + 1) + std::string(value);
        return;
    }
    // After the section's last line that is not blank, so blank separators stay between sections.
    int at = SectionEnd(header);
    while (at > header + 1 && Trim(lines_[static_cast<size_t>(at - 1)].text).empty()) --at;
    // With a header at 0, lines "a=1" and "" and the next header at 3, the start point 3 backs up
    // to 2, so "b=2" goes between "a=1" and the blank.
    lines_.insert(lines_.begin() + at, {std::string(key) + "=" + std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    // Written in decimal, so a value the file held as "$10" comes back as "16".
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, float value) {
    WriteString(section, key, FormatIniFloat(value));
}

}  // namespace dvk
