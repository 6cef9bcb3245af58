#pragma once
// KeyStore: the per-user hierarchical key/value store that stands in for the system registry.
// Keys are paths of names separated by "\" ("\SoftWare\Kelmor\Dorvani\..."); key and value
// names are matched without regard to letter case and keep the spelling they were created
// with. A value is a string, a 32-bit integer or binary bytes.
//
// The store is one human-readable file, <configRoot>/dorvani/registry.ini (the format is the
// one of exported registry files: sections "[key]", lines "name"="text", "name"=dword:hex8,
// "name"=hex:aa,bb). Every call reads the file afresh and every write rewrites it atomically
// after re-reading it, so several KeyStore objects over one file never lose each other's
// values. A missing file is an empty store. A file that cannot be read or parsed raises
// dvk::Error and is never overwritten.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dvk {

struct RegBinary {
    std::string bytes;
    bool operator==(const RegBinary&) const = default;
};
using RegValue = std::variant<std::string, int32_t, RegBinary>;

class KeyStore {
public:
    // configRoot is the user's configuration folder (UserConfigRoot() in the program,
    // a temporary folder in tests).
    explicit KeyStore(const std::filesystem::path& configRoot);

    const std::filesystem::path& File() const { return file_; }

    // A key exists when it was created or when a value or subkey lives under it.
    bool KeyExists(std::string_view key) const;
    // Names of the direct subkeys, sorted without regard to letter case.
    std::vector<std::string> SubKeys(std::string_view key) const;
    std::vector<std::string> ValueNames(std::string_view key) const;
    bool ValueExists(std::string_view key, std::string_view name) const;

    [[nodiscard]] std::optional<RegValue> Read(std::string_view key, std::string_view name) const;
    // Missing values read as "" or 0; a value of another kind raises dvk::Error.
    std::string ReadString(std::string_view key, std::string_view name) const;
    int32_t ReadInt(std::string_view key, std::string_view name) const;
    std::string ReadBinary(std::string_view key, std::string_view name) const;

    // Writes create the key and its parents when missing.
    void CreateKey(std::string_view key);
    void Write(std::string_view key, std::string_view name, const RegValue& value);
    void WriteString(std::string_view key, std::string_view name, const std::string& value) {
        Write(key, name, RegValue(value));
    }
    void WriteInt(std::string_view key, std::string_view name, int32_t value) {
        Write(key, name, RegValue(value));
    }
    void WriteBinary(std::string_view key, std::string_view name, const std::string& bytes) {
        Write(key, name, RegValue(RegBinary{bytes}));
    }
    // Removing what does not exist is not an error.
    void DeleteValue(std::string_view key, std::string_view name);
    void DeleteKey(std::string_view key);  // with all its subkeys and values

private:
    std::filesystem::path file_;
};

}  // namespace dvk
