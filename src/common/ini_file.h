#pragma once
// IniFile: a settings file of "[section]" headers and "key=value" lines, kept as the lines it
// was read from so that writing it back changes only the keys that were written. Comments,
// blank lines, unknown sections and keys, and the keys the program never writes survive a
// round trip byte for byte.
//
// The usual INI rules: section and key names match without regard to letter case (Cyrillic
// too); blanks around names and values are ignored; a value enclosed in a pair of matching
// quotes reads without them; the first of duplicate keys or sections wins. A missing key reads
// as the caller's default. Integers are decimal (hex with "0x" or "$" is read too); booleans are
// integers, true when not 0, written as 1 and 0; floating values are written as the shortest
// text that reads back the same float, with "," as decimal separator, and read with "," or ".".
//
// Bytes on disk are cp1251, texts in memory UTF-8. Parse never fails (every byte has a
// character). Writing a text without a cp1251 form raises dvk::Error and changes nothing.
// The line breaks of the file are kept (CR LF for a new file).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

class IniFile {
public:
    IniFile() = default;
    [[nodiscard]] static IniFile Parse(std::string_view cp1251Bytes);
    // Raises dvk::Error when the file cannot be read.
    [[nodiscard]] static IniFile Load(const std::filesystem::path& file);

    std::string Serialize() const;  // cp1251 bytes
    // Written atomically; raises dvk::Error with the system's reason on failure.
    void Save(const std::filesystem::path& file) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The value as written in the file (quotes removed), or nullopt for a missing key.
    [[nodiscard]] std::optional<std::string> Value(std::string_view section,
                                                   std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // A value that is not a whole number in int32 range reads as def.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // A value that is not a number reads as def.
    float ReadFloat(std::string_view section, std::string_view key, float def) const;

    // Replaces the value in place, or adds the key at the end of its section, or adds the
    // section at the end of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteFloat(std::string_view section, std::string_view key, float value);

private:
    struct Line {
        std::string text;  // UTF-8, without the line break
    };
    // Index of the section header line, or -1; the section's lines run to the next header.
    [[nodiscard]] int FindSection(std::string_view section) const;
    [[nodiscard]] int FindKey(int sectionLine, std::string_view key) const;
    int SectionEnd(int sectionLine) const;

    std::vector<Line> lines_;
    std::string eol_ = "\r\n";
    bool finalEol_ = true;
};

// Numbers in the settings file's form: "18", "0,5", "1e+20" with "," as decimal separator.
std::string FormatIniFloat(float value);
// Reads "0,5" and "0.5"; nullopt for anything else (blanks around the number are allowed).
[[nodiscard]] std::optional<float> ParseIniFloat(std::string_view text);

}  // namespace dvk
