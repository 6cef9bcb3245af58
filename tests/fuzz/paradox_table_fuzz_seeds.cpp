// The seeds of paradox_table_fuzz: the first rows of every table of the demo catalog, read
// with the CSV reader, converted as the import does and written as a Paradox table with
// pxlib's writer (tests/support/table_files.h), so that every field type the vendor's tables
// use is there, blank values included.
#include <cstdint>
#include <filesystem>

#include "common/file_io.h"
#include "fuzz/fuzz_seeds.h"
#include "fuzz/table_fuzz.h"
#include "support/table_files.h"

namespace dvk::test {
namespace {

// At most this many rows of a table, and fewer where its file would outgrow the inputs the
// fuzzer is run with (-max_len): a file cut short is refused before any row is read.
constexpr size_t kRows = 40;
constexpr size_t kMaxFile = 16383;

uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// pxlib writes blocks of 16 KB; the vendors' tables mostly have 2 or 4 KB ones. A table of
// one block is given the smallest block size its rows fit in, which keeps the input small.
std::string WithSmallestBlock(std::string bytes) {
    const uint32_t recordSize = Le(bytes, 0x00, 2), headerSize = Le(bytes, 0x02, 2);
    const uint32_t records = Le(bytes, 0x06, 4), blocks = Le(bytes, 0x0C, 2);
    if (blocks != 1) return bytes;
    for (uint32_t kb : {1u, 2u, 4u, 8u}) {
        if (6 + records * recordSize > kb * 1024) continue;
        bytes[0x05] = static_cast<char>(kb);
        bytes.resize(headerSize + kb * 1024);
        break;
    }
    return bytes;
}

std::string ParadoxOf(const std::filesystem::path& csv, const TableDef& def,
                      const TempFolder& folder) {
    const std::unique_ptr<TableSource> in = OpenCsvTable(csv, def);
    std::vector<std::vector<FieldValue>> rows;
    std::vector<FieldValue> row;
    while (rows.size() < kRows && in->Next(row)) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = NormalizeForField(in->Fields()[i], row[i]);
        rows.push_back(row);
    }
    const std::filesystem::path file = folder.Path() / def.FileName;
    for (;;) {
        WriteParadox(file, in->Fields(), rows);
        std::string bytes = WithSmallestBlock(ReadWholeFile(file));
        if (bytes.size() <= kMaxFile || rows.size() <= 1) return bytes;
        rows.resize(rows.size() / 2);
    }
}

// The order registry's types the catalog lacks (dates, money), a plain number and a field the
// schema does not know, as the import tests write them.
std::string OrderRegistry(const TempFolder& folder) {
    const std::vector<FieldDef> fields = {
        {"No", FieldType::Text, 30},       {"RegDate", FieldType::Date, 0},
        {"Cost", FieldType::Money, 0},     {"Currency", FieldType::Int16, 0},
        {"Weight", FieldType::Decimal, 0}, {"Vendor", FieldType::Text, 12}};
    const std::vector<std::vector<FieldValue>> rows = {
        {"2024-7", MakeDate(2024, 3, 5), Money::FromUnits(12345000), 1, 2.5, "ООО \"Ёлка\""},
        {"2024-1", FieldValue(), FieldValue(), FieldValue(), FieldValue(), ""},
    };
    const std::filesystem::path file = folder.Path() / "OrderLst.DB";
    WriteParadox(file, fields, rows);
    return WithSmallestBlock(ReadWholeFile(file));
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    const TempFolder folder(TempFolder::Medium::Ram);
    std::vector<FuzzSeed> seeds = {
        {"OrderLst.DB", TableInput(*FindTableDef("OrderLst.DB"), OrderRegistry(folder))}};
    const std::filesystem::path demo = std::filesystem::path(DVK_SOURCE_DIR) / "data/demo-catalog";
    for (const auto& entry : std::filesystem::directory_iterator(demo))
        if (const TableDef* def = FindTableDef(entry.path().stem().string());
            def && entry.path().extension() == ".csv")
            seeds.push_back(
                {def->BaseName() + ".DB", TableInput(*def, ParadoxOf(entry.path(), *def, folder))});
    return seeds;
}

}  // namespace dvk::test
