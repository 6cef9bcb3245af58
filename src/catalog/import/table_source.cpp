/*
 * Builds the common opening of import messages from a file path and a table definition.
 */
#include "catalog/import/table_source.h"

namespace dvk {

std::string SourceName(const std::filesystem::path& file, const TableDef& def) {
    return "Файл [" + file.string() + "] таблицы [" + def.FileName + "]";
}

}  // namespace dvk
