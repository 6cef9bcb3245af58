#pragma once
// What the registry operations and the local store share: finding a row of the local table
// by its number and filling a row from an order.
#include <optional>
#include <string>

#include "documents/registry_store.h"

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

// The text cut to the width of the registry table's field, as every kind of store holds it.
std::string FitRegistryField(const char* field, const std::string& text);

// Sets the row's values that come from the order: its date, customer, phones, object,
// address, total with VAT and currency (not the number, the file or the remark).
void FillFromOrder(RegistryRecord& row, const TdvkOrder& order);

}  // namespace dvk
