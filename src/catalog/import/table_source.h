#pragma once
// A vendor table file read row by row for the import into the prepared store.
//
// Paradox tables (*.DB) give their own fields with the types the file declares; CSV tables
// give the schema's fields named by their header line, in header order. Values come as the
// file holds them (texts already UTF-8); the importer converts them to the stored types.
// Every failure raises dvk::Error naming the file and the table, and where it helps the row.
#include <filesystem>
#include <memory>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

class TableSource {
public:
    virtual ~TableSource() = default;
    virtual const std::vector<FieldDef>& Fields() const = 0;
    // The next row, one value per field; false after the last row.
    virtual bool Next(std::vector<FieldValue>& row) = 0;
    // How much of the file has been read, 0 to 1.
    virtual double Fraction() const = 0;
    // 1-based place of the last row read, for messages ("строка 12" of a CSV file counts
    // lines, a Paradox table its records).
    virtual std::string Where() const = 0;
};

std::unique_ptr<TableSource> OpenParadoxTable(const std::filesystem::path& file,
                                              const TableDef& def);
std::unique_ptr<TableSource> OpenCsvTable(const std::filesystem::path& file, const TableDef& def);

// "Файл [<file>] таблицы [<table>]": the common start of import messages.
std::string SourceName(const std::filesystem::path& file, const TableDef& def);

}  // namespace dvk
