#pragma once
// What the registry operations share: finding a row by its number and filling a row from an
// order.
#include <optional>
#include <string>

namespace dvk {

class Database;
class Table;
class TdvkOrder;

inline constexpr const char* kOrderListTable = "OrderLst.DB";

// The stored number of the row whose number equals this one without regard to letter case.
[[nodiscard]] std::optional<std::string> FindNumber(Database& db, const std::string& number);

// Makes the row with this number (letter case ignored) current; false when there is none.
// The table's filter must be off.
[[nodiscard]] bool LocateNumber(Database& db, Table& table, const std::string& number);

// The stored path form of an order file, relative to the orders folder (both made absolute).
std::string StoredOrderFile(const std::string& ordersDir, const std::string& file);

// Writes the order's values into the row being edited: its date, customer, phones, object,
// address, total with VAT and currency; with withKey also its number and storedFile.
void WriteOrderRow(Table& table, const TdvkOrder& order, const std::string& storedFile,
                   bool withKey);

}  // namespace dvk
