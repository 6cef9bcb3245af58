/*
 * Keeps a hierarchical key store of sections and typed values in one text file,
 * dorvani/registry.ini below the config root. Every call loads and parses the whole file again,
 * and no state is kept besides its path. Every change edits the parsed sections and writes the
 * whole file back. Value names are matched with letter case ignored. A typed read raises
 * dvk::Error when the stored kind differs.
 */
#include "catalog/config/key_store.h"

#include <algorithm>

#include "catalog/config/key_store_format.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace dvk {
namespace {

KeyStoreData Load(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file reads as an empty store, so reads before the first write find no keys; an
    // error from exists counts as missing.
    if (!std::filesystem::exists(file, ec)) return {};
    return ParseKeyStore(ReadWholeFile(file), PathText(file));
}

void Save(const std::filesystem::path& file, const KeyStoreData& data) {
    std::error_code ec;
    // Creates the folder on the first save; a failure here is ignored.
    std::filesystem::create_directories(file.parent_path(), ec);
    WriteFileAtomically(file, FormatKeyStore(data));
}

[[noreturn]] void WrongKind(std::string_view name) {
    throw Error("Неверный тип данных для [" + std::string(name) + "]");
}

}  // namespace

KeyStore::KeyStore(const std::filesystem::path& configRoot)
    : file_(configRoot / "dorvani" / "registry.ini") {}

// A key exists when any section path starts with it, so a key present only as the parent of deeper
// sections counts too.
bool KeyStore::KeyExists(std::string_view key) const {
    const auto path = SplitKeyPath(key);
    const auto data = Load(file_);
    return std::any_of(data.sections.begin(), data.sections.end(),
                       [&](const KeySection& s) { return KeyPathStartsWith(s.path, path); });
}

std::vector<std::string> KeyStore::SubKeys(std::string_view key) const {
    const auto path = SplitKeyPath(key);
    std::vector<std::string> names;
    for (const auto& section : Load(file_).sections) {
        // Only deeper sections contribute the component just below key; e.g. key A\B and section
        // A\B\C\D yield C.
        if (section.path.size() <= path.size() || !KeyPathStartsWith(section.path, path)) continue;
        const auto& name = section.path[path.size()];
        // Names that differ only in letter case are kept once, in the spelling met first.
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return SameTextCI(n, name); }))
            names.push_back(name);
    }
    // Sorted with case ignored, so ChooseConfiguration offers configurations alphabetically.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareTextCI(a, b) < 0;
    });
    return names;
}

// Names come in stored order and spelling; a key without its own section gives an empty list.
std::vector<std::string> KeyStore::ValueNames(std::string_view key) const {
    const auto data = Load(file_);
    std::vector<std::string> names;
    if (const auto* section = FindKeySection(data, SplitKeyPath(key)))
        for (const auto& entry : section->values) names.push_back(entry.first);
    return names;
}

bool KeyStore::ValueExists(std::string_view key, std::string_view name) const {
    return Read(key, name).has_value();
}

std::optional<RegValue> KeyStore::Read(std::string_view key, std::string_view name) const {
    const auto data = Load(file_);
    if (const auto* section = FindKeySection(data, SplitKeyPath(key)))
        for (const auto& [n, value] : section->values)
            if (SameTextCI(n, name)) return value;
    return std::nullopt;
}

std::string KeyStore::ReadString(std::string_view key, std::string_view name) const {
    const auto value = Read(key, name);
    // A missing value reads as "" (0 in ReadInt), but a value of another kind raises.
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    WrongKind(name);
}

int32_t KeyStore::ReadInt(std::string_view key, std::string_view name) const {
    const auto value = Read(key, name);
    if (!value) return 0;
    if (const auto* number = std::get_if<int32_t>(&*value)) return *number;
    WrongKind(name);
}

std::string KeyStore::ReadBinary(std::string_view key, std::string_view name) const {
    const auto value = Read(key, name);
    if (!value) return {};
    if (const auto* bin = std::get_if<RegBinary>(&*value)) return bin->bytes;
    WrongKind(name);
}

void KeyStore::CreateKey(std::string_view key) {
    auto data = Load(file_);
    const auto path = SplitKeyPath(key);
    // Saves only when the key's own section is missing, so repeated calls leave the file
    // untouched.
    if (FindKeySection(data, path)) return;
    KeySectionFor(data, path);
    Save(file_, data);
}

void KeyStore::Write(std::string_view key, std::string_view name, const RegValue& value) {
    auto data = Load(file_);
    auto& values = KeySectionFor(data, SplitKeyPath(key)).values;
    // An existing value is replaced in place, keeping its position and stored name spelling; a new
    // one is appended.
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const auto& entry) { return SameTextCI(entry.first, name); });
    if (it != values.end())
        it->second = value;
    else
        values.emplace_back(std::string(name), value);
    Save(file_, data);
}

void KeyStore::DeleteValue(std::string_view key, std::string_view name) {
    auto data = Load(file_);
    const auto path = SplitKeyPath(key);
    for (auto& section : data.sections) {
        // Only the first section with exactly this path is edited, and the file is written only
        // when a value was removed.
        if (!SameKeyPath(section.path, path)) continue;
        const auto before = section.values.size();
        std::erase_if(section.values,
                      [&](const auto& entry) { return SameTextCI(entry.first, name); });
        if (section.values.size() != before) Save(file_, data);
        return;
    }
}

void KeyStore::DeleteKey(std::string_view key) {
    auto data = Load(file_);
    const auto path = SplitKeyPath(key);
    // Removes the key with every section below it; the file is rewritten only when something was
    // removed.
    const auto removed = std::erase_if(
        data.sections, [&](const KeySection& s) { return KeyPathStartsWith(s.path, path); });
    if (removed) Save(file_, data);
}

}  // namespace dvk
