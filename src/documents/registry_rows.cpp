/*
 * Helpers shared by the registry operations and the local store. They look up a number in the
 * local table without regard to letter case. They turn an order file path into its stored form.
 * When a row is filled from an order, they cut its text to the registry table's field widths.
 */
#include "documents/registry_rows.h"

#include <filesystem>

#include "catalog/paths.h"
#include "catalog/store/database.h"
#include "catalog/store/schema.h"
#include "catalog/store/text_lookup.h"
#include "common/text.h"
#include "documents/order.h"
#include "documents/registry.h"

namespace dvk {

std::optional<std::string> FindNumber(Database& db, const std::string& number) {
    return FindTextIgnoringCase(db, kOrderListTable, "No", RegistryNumber(number));
}

bool LocateNumber(Database& db, Table& table, const std::string& number) {
    const std::optional<std::string> stored = FindNumber(db, number);
    // Locate is given the stored spelling FindNumber returned, so "ab-1" finds the row "AB-1";
    // with no match it returns false without calling Locate.
    return stored && table.Locate("No", *stored);
}

std::string StoredOrderFile(const std::string& ordersDir, const std::string& file) {
    namespace fs = std::filesystem;
    const auto normal = [](const std::string& p) {
        std::string s = fs::absolute(p).lexically_normal().string();
        // Drops a trailing "/" so "/orders/" and "/orders" give the same prefix; size() > 1 keeps
        // the root "/" whole.
        if (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    // An empty orders folder stays empty rather than becoming the working directory through
    // absolute().
    return ToStoredPath(ordersDir.empty() ? ordersDir : normal(ordersDir), normal(file));
}

std::string FitRegistryField(const char* field, const std::string& text) {
    // The width comes from the OrderLst.DB definition, so the server store cuts text where the
    // local table would.
    return Utf8Left(text, FindTableDef(kOrderListTable)->FindField(field)->Size);
}

void FillFromOrder(RegistryRecord& row, const TdvkOrder& order) {
    // DatePart drops the time of day, since the registry keeps the day only.
    row.RegDate = DateTime{static_cast<double>(DatePart(order.RegDate))};
    row.Customer = FitRegistryField("Customer", order.Customer);
    row.Phone = FitRegistryField("Phone", order.Phones);
    row.Object = FitRegistryField("Object", order.ObjectName);
    row.Address = FitRegistryField("Address", order.Address);
    row.Cost = order.TotalWithVat();
    row.Currency = order.CurCurrency;
}

}  // namespace dvk
