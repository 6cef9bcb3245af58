#include "documents/registry_rows.h"

#include <filesystem>

#include "catalog/paths.h"
#include "catalog/store/database.h"
#include "catalog/store/text_lookup.h"
#include "documents/order.h"
#include "documents/registry.h"

namespace dvk {

std::optional<std::string> FindNumber(Database& db, const std::string& number) {
    return FindTextIgnoringCase(db, kOrderListTable, "No", RegistryNumber(number));
}

bool LocateNumber(Database& db, Table& table, const std::string& number) {
    const std::optional<std::string> stored = FindNumber(db, number);
    return stored && table.Locate("No", *stored);
}

std::string StoredOrderFile(const std::string& ordersDir, const std::string& file) {
    namespace fs = std::filesystem;
    const auto normal = [](const std::string& p) {
        std::string s = fs::absolute(p).lexically_normal().string();
        if (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return ToStoredPath(ordersDir.empty() ? ordersDir : normal(ordersDir), normal(file));
}

void WriteOrderRow(Table& table, const TdvkOrder& order, const std::string& storedFile,
                   bool withKey) {
    if (withKey) table.SetField("No", RegistryNumber(order.OrderNo));
    table.SetField("RegDate", DateTime{static_cast<double>(DatePart(order.RegDate))});
    table.SetField("Customer", order.Customer);
    table.SetField("Phone", order.Phones);
    table.SetField("Object", order.ObjectName);
    table.SetField("Address", order.Address);
    table.SetField("Cost", order.TotalWithVat());
    table.SetField("Currency", order.CurCurrency);
    if (withKey) table.SetField("OrderFile", storedFile);
}

}  // namespace dvk
