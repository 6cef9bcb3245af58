#pragma once
// Dorvani.lon: the number of the order saved last, shown on request in the order properties.
// Exactly 31 bytes: byte 0 the length n (0 to 30), bytes 1 to 30 the number in cp1251 of
// which the first n count, the rest zeros. Numbers are always typed by the user; nothing
// computes the next one from this file.
#include <filesystem>
#include <string>

namespace dvk {

inline constexpr const char* kLastNumberFileName = "Dorvani.lon";
inline constexpr size_t kLastNumberLength = 30;

// The file in the orders folder, or beside the program when no orders folder is set.
std::filesystem::path LastNumberFile(const std::string& ordersDir);

// Writes the number, cut to its first 30 characters, as the whole file (a temporary file
// renamed over the old one). A file that cannot be written, or a number without a cp1251
// form, writes nothing and reports nothing.
void WriteLastNumber(const std::string& ordersDir, const std::string& number);

// The number the file holds; "???" when there is no file or it cannot be read.
std::string ReadLastNumber(const std::string& ordersDir);

}  // namespace dvk
