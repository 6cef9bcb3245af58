#pragma once
// What the CSV and the Paradox table targets share. The first byte of an input names the
// schema table (its index in AllTableDefs, modulo their number) and the rest is the table
// file, written to a folder in RAM under the name the import looks for and read with the
// importer's reader. Every value goes through the importer's conversion to the stored field
// (the schema's field of that name, else the one the file declares), as a store build would,
// without the cost of building a store per input.
//
// What must hold for any bytes: opening and reading either throw dvk::Error or give rows of
// one value per field; the conversion of each value either throws dvk::Error or gives a
// value of the stored field's kind, which converts to itself again and can be shown as text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/import/table_source.h"
#include "catalog/store/schema.h"
#include "catalog/store/stored_columns.h"
#include "common/error.h"
#include "support/temp_folder.h"

namespace dvk::test {

using TableOpener = std::unique_ptr<TableSource> (*)(const std::filesystem::path&, const TableDef&);

// The schema table an input names.
inline const TableDef& FuzzTableDef(uint8_t selector) {
    return AllTableDefs()[selector % AllTableDefs().size()];
}

// What a stored field of that type holds after the conversion.
inline bool StoredKind(const FieldDef& f, const FieldValue& v) {
    using K = FieldValue::Kind;
    switch (f.Type) {
        case FieldType::Text:
            return v.GetKind() == K::Text;
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::AutoInc:
            return v.IsNull() || v.GetKind() == K::Integer;
        case FieldType::Decimal:
            return v.IsNull() || v.GetKind() == K::Float;
        case FieldType::Money:
            return v.IsNull() || v.GetKind() == K::Money;
        case FieldType::Date:
            return v.IsNull() || v.GetKind() == K::Date;
        case FieldType::Logical:
            return v.IsNull() || v.GetKind() == K::Logical;
    }
    return false;
}

inline void ConvertRows(TableSource& in, const TableDef& def) {
    std::vector<FieldDef> stored;
    for (const FieldDef& f : in.Fields()) {
        const FieldDef* known = def.FindField(f.Name);
        stored.push_back(known ? *known : f);
    }
    std::vector<FieldValue> row;
    while (in.Next(row)) {
        if (row.size() != stored.size()) std::abort();
        for (size_t i = 0; i < row.size(); ++i) {
            FieldValue v;
            try {
                v = NormalizeForField(stored[i], row[i]);
            } catch (const Error&) {
                continue;
            }
            if (!StoredKind(stored[i], v) || NormalizeForField(stored[i], v) != v) std::abort();
            (void)v.AsString();  // as the program shows it
        }
    }
}

// Runs one input: the table file is called <base name><extension>.
inline int RunTableInput(const uint8_t* data, size_t size, const std::string& extension,
                         TableOpener open) {
    if (size == 0) return 0;
    static const TempFolder folder(TempFolder::Medium::Ram);
    const TableDef& def = FuzzTableDef(data[0]);
    const std::filesystem::path file = folder.Path() / (def.BaseName() + extension);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    try {
        const std::unique_ptr<TableSource> in = open(file, def);
        ConvertRows(*in, def);
    } catch (const Error&) {
    }
    return 0;
}

// A seed: the selector byte of the table, then the file's bytes.
inline std::string TableInput(const TableDef& def, const std::string& file) {
    for (size_t i = 0; i < AllTableDefs().size(); ++i)
        if (&AllTableDefs()[i] == &def) return std::string(1, static_cast<char>(i)) + file;
    std::abort();
}

}  // namespace dvk::test
