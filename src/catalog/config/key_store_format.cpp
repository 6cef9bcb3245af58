/*
 * Converts the store file's text into a KeyStoreData and back. ParseKeyStore reads the text line
 * by line: a bracketed line opens a section through KeySectionFor, and any other line goes to
 * ParseValueLine, which splits the quoted name (or @) from the data that ParseData decodes as
 * text, dword or hex. FormatKeyStore writes the sections in their stored order, with the root name
 * in front of each path and every value passed through Quote and FormatData. Quote writes exactly
 * the escapes that ReadQuoted accepts. Key paths are compared name by name without regard to
 * letter case.
 */
#include "catalog/config/key_store_format.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/error.h"
#include "common/text.h"

namespace dvk {
namespace {

// FormatKeyStore writes this name in front of every section path. SplitKeyPath removes it, in any
// letter case, from the front of a path, so it is optional when reading.
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";

// Gives the value of one hexadecimal digit in either case, or -1 so that the caller can reject the
// whole line.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at s[i] == '"'; on success i is past the closing quote.
std::optional<std::string> ReadQuoted(std::string_view s, size_t& i) {
    std::string out;
    // The ++i skips the opening quote. Only the six escapes that Quote writes are accepted. Any
    // other backslash pair, a backslash at the very end or a missing closing quote gives nullopt,
    // and the caller then rejects the line.
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\') {
            if (++i == s.size()) return std::nullopt;
            switch (s[i]) {
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '0':
                    c = '\0';
                    break;
                default:
                    return std::nullopt;
            }
        }
        out += c;
    }
    return std::nullopt;
}

// Chooses the data form by its prefix. An unknown prefix, or text left after a closing quote,
// gives nullopt.
std::optional<RegValue> ParseData(std::string_view s) {
    if (s.starts_with('"')) {
        size_t i = 0;
        auto text = ReadQuoted(s, i);
        if (!text || !Trim(s.substr(i)).empty()) return std::nullopt;
        return RegValue(*text);
    }
    if (s.starts_with("dword:")) {
        // Up to eight hex digits are read as unsigned and then cast, so dword:0000007b reads as
        // 123 and dword:ffffffff as -1. A ninth digit is rejected before it can overflow.
        const auto digits = Trim(s.substr(6));
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        uint32_t v = 0;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return RegValue(static_cast<int32_t>(v));
    }
    if (s.starts_with("hex:")) {
        RegBinary bin;
        std::string digits;
        // Commas, blanks and tabs are dropped before the digits are paired, so hex:01,ff and
        // hex:01ff both give two bytes. hex: alone gives no bytes, and an odd digit count fails.
        for (char c : s.substr(4))
            if (c != ',' && c != ' ' && c != '\t') digits += c;
        if (digits.size() % 2 != 0) return std::nullopt;
        for (size_t i = 0; i < digits.size(); i += 2) {
            const int hi = HexDigit(digits[i]), lo = HexDigit(digits[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bin.bytes += static_cast<char>(hi * 16 + lo);
        }
        return RegValue(bin);
    }
    return std::nullopt;
}

// A name is either @, which means the empty name, or a quoted text. Only spaces, and not tabs, are
// skipped on either side of '='.
std::optional<std::pair<std::string, RegValue>> ParseValueLine(std::string_view line) {
    std::string name;
    size_t i = 0;
    if (line.starts_with('@')) {
        i = 1;
    } else {
        auto quoted = ReadQuoted(line, i);
        if (!quoted) return std::nullopt;
        name = *quoted;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size() || line[i] != '=') return std::nullopt;
    ++i;
    while (i < line.size() && line[i] == ' ') ++i;
    auto value = ParseData(line.substr(i));
    if (!value) return std::nullopt;
    return std::make_pair(name, *value);
}

// Every character that could end the quoted text or break the line is escaped, so any text,
// including NUL bytes and line breaks, fits on one line of the file.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string FormatData(const RegValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return Quote(*text);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        char buf[16];
        // The number is cast to unsigned so that a negative value prints as eight hex digits. For
        // example, -1 is written as dword:ffffffff, which ParseData reads back as -1. "dword:"
        // plus eight digits plus the terminator fits in 16 bytes.
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<uint32_t>(*number));
        return buf;
    }
    std::string out = "hex:";
    const auto& bytes = std::get<RegBinary>(value).bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char buf[4];
        // The byte is cast to unsigned char so that 0xff prints as ff and is not sign-extended.
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(bytes[i]));
        out += (i ? "," : "") + std::string(buf);
    }
    return out;
}

// The message names the one-based line number and the file.
[[noreturn]] void BadLine(const std::string& fileName, int lineNo) {
    throw Error("Ошибка в строке " + std::to_string(lineNo) + " файла [" + fileName + "]");
}

}  // namespace

// The loop runs until start passes key.size() so that the last name is taken. Empty pieces from a
// leading, trailing or doubled separator are skipped, so "\A\\B\" gives {A, B}. Only the first
// name is compared with the root name, so "HKEY_CURRENT_USER\A" gives {A}.
KeyPath SplitKeyPath(std::string_view key) {
    KeyPath path;
    size_t start = 0;
    while (start <= key.size()) {
        const size_t end = std::min(key.find('\\', start), key.size());
        if (end > start) path.emplace_back(key.substr(start, end - start));
        start = end + 1;
    }
    if (!path.empty() && SameTextCI(path.front(), kRootName)) path.erase(path.begin());
    return path;
}

// Each name is compared case-insensitively. An empty prefix matches every path.
bool KeyPathStartsWith(const KeyPath& path, const KeyPath& prefix) {
    if (path.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (!SameTextCI(path[i], prefix[i])) return false;
    return true;
}

// When the sizes are equal, the prefix test means the two paths match name for name.
bool SameKeyPath(const KeyPath& a, const KeyPath& b) {
    return a.size() == b.size() && KeyPathStartsWith(a, b);
}

// The returned pointer points into data.sections. Adding a section can move the sections, so the
// pointer must not be kept across that.
const KeySection* FindKeySection(const KeyStoreData& data, const KeyPath& path) {
    for (const auto& section : data.sections)
        if (SameKeyPath(section.path, path)) return &section;
    return nullptr;
}

// Appending can reallocate the vector, which invalidates references to other sections obtained
// earlier.
KeySection& KeySectionFor(KeyStoreData& data, const KeyPath& path) {
    for (auto& section : data.sections)
        if (SameKeyPath(section.path, path)) return section;
    data.sections.push_back({path, {}});
    return data.sections.back();
}

KeyStoreData ParseKeyStore(std::string_view text, const std::string& fileName) {
    KeyStoreData data;
    KeySection* current = nullptr;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trim(text.substr(pos, end - pos));
        // pos moves past the newline even on the last line, and the loop ends once pos passes the
        // size.
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line.starts_with(';') || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            if (!line.ends_with(']')) BadLine(fileName, lineNo);
            // A repeated header reopens the existing section, so each path still occurs once.
            // current is reassigned here because KeySectionFor may have grown the vector and moved
            // the sections it pointed into.
            current = &KeySectionFor(
                data, SplitKeyPath(std::string_view(line).substr(1, line.size() - 2)));
            continue;
        }
        auto value = ParseValueLine(line);
        // A value line before any section, or a line that fits no form, stops the parse with an
        // error naming that line.
        if (!current || !value) BadLine(fileName, lineNo);
        auto& values = current->values;
        bool replaced = false;
        // A name seen again in the same section, in any letter case, replaces the earlier value in
        // place. The first spelling and position are kept.
        for (auto& [name, v] : values)
            if (SameTextCI(name, value->first)) v = value->second, replaced = true;
        if (!replaced) values.push_back(std::move(*value));
    }
    return data;
}

// Each section is written as a header followed by its values in stored order. The empty name is
// written as @ so that ParseValueLine reads it back as "".
std::string FormatKeyStore(const KeyStoreData& data) {
    std::string out = "; Dorvani: per-user settings and configurations\n";
    for (const auto& section : data.sections) {
        out += "\n[" + std::string(kRootName);
        for (const auto& name : section.path) out += "\\" + name;
        out += "]\n";
        for (const auto& [name, value] : section.values)
            out += (name.empty() ? std::string("@") : Quote(name)) + "=" + FormatData(value) + "\n";
    }
    return out;
}

}  // namespace dvk
