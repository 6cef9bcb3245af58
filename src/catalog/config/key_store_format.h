#pragma once
// The text form of the per-user key store (used by KeyStore only).
//
//   ; comment lines and blank lines are ignored
//   [HKEY_CURRENT_USER\SoftWare\Kelmor\Dorvani]      a key; the root name is optional
//   "Name"="text with \\ and \" escaped, \r \n \t"   a string value
//   "Count"=dword:0000007b                           a 32-bit integer, hexadecimal
//   "Blob"=hex:01,ff,2a                              binary bytes ("hex:" alone is empty)
//   @="..."                                          the value with the empty name
//
// The file is UTF-8. A key path is kept as its list of names; empty names (a leading or
// doubled "\") are dropped. A line that fits none of the forms is an error naming the line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/config/key_store.h"

namespace dvk {

using KeyPath = std::vector<std::string>;

struct KeySection {
    KeyPath path;
    std::vector<std::pair<std::string, RegValue>> values;  // in file order
};

struct KeyStoreData {
    std::vector<KeySection> sections;  // in file order; a path occurs at most once
};

KeyPath SplitKeyPath(std::string_view key);
bool SameKeyPath(const KeyPath& a, const KeyPath& b);
// Whether `path` equals `prefix` or lies below it.
bool KeyPathStartsWith(const KeyPath& path, const KeyPath& prefix);

[[nodiscard]] const KeySection* FindKeySection(const KeyStoreData& data, const KeyPath& path);
// The section of `path`, appended when the data has none.
KeySection& KeySectionFor(KeyStoreData& data, const KeyPath& path);

// fileName only names the file in the error message.
[[nodiscard]] KeyStoreData ParseKeyStore(std::string_view text, const std::string& fileName);
std::string FormatKeyStore(const KeyStoreData& data);

}  // namespace dvk
