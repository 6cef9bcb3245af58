#pragma once
// Finding a row by a text without regard to letter case (Latin and Cyrillic), as the order
// registry finds order numbers. Table::Locate compares exactly; this asks the store with the
// case-insensitive collation, which a case-insensitive index of the field serves.
#include <optional>
#include <string>
#include <string_view>

namespace dvk {

class Database;

// The text stored in `field` of the first row (in key order) of `table` whose `field` equals
// `text` without regard to letter case; nullopt when no row does. Filters set on the table's
// Table object do not apply. An unknown table or field raises dvk::Error.
[[nodiscard]] std::optional<std::string> FindTextIgnoringCase(Database& db, std::string_view table,
                                                              std::string_view field,
                                                              std::string_view text);

}  // namespace dvk
