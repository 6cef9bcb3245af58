/*
 * Writes table files into a test folder for the table store to read. WriteCsv joins lines with
 * CRLF and passes the text to WriteText. WriteEmptyTables looks up each table's schema definition
 * and writes a CSV that holds only its first field's name. WriteParadox maps each FieldDef to a
 * pxlib field and creates the file. It then packs every row into one zeroed record buffer, field
 * after field at a running offset, and appends it. Each row must hold one value per field, in
 * field order.
 */
#pragma once
// Test fixtures for the table store: CSV tables written from lines, and
// real Paradox tables written with pxlib's own writer.
extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"
#include "common/text.h"
#include "support/temp_folder.h"

namespace dvk::test {

// Binary mode, so CRLF bytes reach the file unchanged; an existing file is replaced.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Lines joined with CRLF, as spreadsheet programs write CSV.
inline void WriteCsv(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends with CRLF: {"a","b"} gives "a\r\nb\r\n", and no lines
    // give an empty file.
    for (const std::string& line : lines) text += line + "\r\n";
    WriteText(file, text);
}

// Each table (schema file names) as a CSV file of its first field's header and no rows.
inline void WriteEmptyTables(const std::filesystem::path& folder,
                             const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
        // Each name must be one FindTableDef finds, since its result is used directly.
        const TableDef& def = *FindTableDef(table);
        // The only line is a header of the first field, so the table exists with no rows.
        WriteCsv(folder / (def.BaseName() + ".csv"), {def.Fields[0].Name});
    }
}

// Copies s with its terminating NUL into malloc'd memory, giving the char* that the pxfield_t name
// member holds.
inline char* PxString(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Writes a Paradox table with pxlib. Text -> alpha, Int16 -> short, Int32 -> long,
// AutoInc -> autoinc, Decimal -> BCD with Size decimals (a Paradox number, an 8-byte double,
// when Size is 0), Money -> currency, Date -> date, Logical -> logical. Texts are written in
// cp1251; a null value is written as blank.
inline void WriteParadox(const std::filesystem::path& file, const std::vector<FieldDef>& fields,
                         const std::vector<std::vector<FieldValue>>& rows) {
    pxdoc_t* doc = PX_new();
    // One pxfield_t per FieldDef, in a C array, because PX_create_file takes a pointer and a
    // count.
    auto* pf = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        pf[i].px_fname = PxString(ToCp1251(fields[i].Name));
        pf[i].px_fdc = 0;
        switch (fields[i].Type) {
            case FieldType::Text:
                pf[i].px_ftype = pxfAlpha;
                pf[i].px_flen = fields[i].Size;
                break;
            case FieldType::Int16:
                pf[i].px_ftype = pxfShort;
                pf[i].px_flen = 2;
                break;
            case FieldType::Int32:
                pf[i].px_ftype = pxfLong;
                pf[i].px_flen = 4;
                break;
            case FieldType::AutoInc:
                pf[i].px_ftype = pxfAutoInc;
                pf[i].px_flen = 4;
                break;
            case FieldType::Decimal:
                // A Size of 0 marks a plain 8-byte Paradox number. Otherwise Size is the count of
                // decimals: Size 2 gives a 17-byte BCD with px_fdc 2.
                if (fields[i].Size == 0) {
                    pf[i].px_ftype = pxfNumber, pf[i].px_flen = 8;
                    break;
                }
                pf[i].px_ftype = pxfBCD, pf[i].px_flen = 17, pf[i].px_fdc = fields[i].Size;
                break;
            case FieldType::Money:
                pf[i].px_ftype = pxfCurrency;
                pf[i].px_flen = 8;
                break;
            case FieldType::Date:
                pf[i].px_ftype = pxfDate;
                pf[i].px_flen = 4;
                break;
            case FieldType::Logical:
                pf[i].px_ftype = pxfLogical;
                pf[i].px_flen = 1;
                break;
        }
    }
    // A failed create aborts the whole test run instead of returning.
    if (PX_create_file(doc, pf, static_cast<int>(fields.size()), file.c_str(),
                       pxfFileTypNonIndexDB) < 0)
        std::abort();
    // The record size is read back from pxlib after creation, and one buffer is reused for every
    // row.
    std::vector<char> record(static_cast<size_t>(PX_get_recordsize(doc)));
    for (const auto& row : rows) {
        // Zeroing each row first leaves any field not written below, such as a null BCD, as zero
        // bytes.
        std::fill(record.begin(), record.end(), 0);
        int offset = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            char* data = record.data() + offset;
            const FieldValue& v = row[i];
            // A null value passes length 0 to the put calls below; a set value passes its field's
            // declared length. Text ignores this and always passes the full width.
            const int len = v.IsNull() ? 0 : pf[i].px_flen;
            switch (fields[i].Type) {
                case FieldType::Text: {
                    std::string text = ToCp1251(v.AsString());
                    PX_put_data_alpha(doc, data, pf[i].px_flen, text.data());
                    break;
                }
                case FieldType::Int16:
                    PX_put_data_short(doc, data, len, static_cast<short>(v.AsInteger()));
                    break;
                case FieldType::Int32:
                case FieldType::AutoInc:
                    PX_put_data_long(doc, data, len, static_cast<int>(v.AsInteger()));
                    break;
                case FieldType::Decimal:
                    if (pf[i].px_ftype == pxfNumber) {
                        PX_put_data_double(doc, data, len, v.AsFloat());
                    } else if (!v.IsNull()) {
                        std::string text = v.AsString();
                        // BCD text is given a decimal point here: "12" is sent as "12.0", while
                        // "12.5" is sent as is.
                        if (text.find('.') == std::string::npos) text += ".0";
                        // Size, the field's decimal count, is what goes in the length argument.
                        PX_put_data_bcd(doc, data, fields[i].Size, text.data());
                    }
                    break;
                case FieldType::Money:
                    PX_put_data_double(doc, data, len, v.AsFloat());
                    break;
                case FieldType::Date: {
                    int y = 0, m = 0, d = 0;
                    DecodeDate(v.AsDate(), y, m, d);
                    PX_put_data_long(doc, data, len,
                                     static_cast<int>(PX_GregorianToSdn(y, m, d) - 1721425));
                    break;
                }
                case FieldType::Logical:
                    PX_put_data_byte(doc, data, len, v.AsBool() ? 1 : 0);
                    break;
            }
            // Fields are packed back to back in declared order, so each offset is the sum of the
            // earlier lengths: an Int16 followed by an Int32 puts the long at byte 2.
            offset += pf[i].px_flen;
        }
        PX_put_record(doc, record.data());
    }
    PX_close(doc);
    PX_delete(doc);
}

}  // namespace dvk::test
