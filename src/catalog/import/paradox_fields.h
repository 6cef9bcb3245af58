#pragma once
// What the Paradox reader (paradox_table.cpp) and the write-back of edited rows
// (paradox_write.cpp) share: the check of a file's header before pxlib sees it, pxlib's
// document with its errors caught, and the fields of a record read and written the way the
// program stores them (texts in cp1251, money, fixed-point BCD with the field's decimals,
// dates as days since 1.1.0001).
extern "C" {
#include <paradox.h>
}

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

// Why pxlib must not be given the file (a short or damaged header, a looping chain of
// blocks, an encrypted table), or "" when it may.
std::string CheckParadoxHeader(const std::filesystem::path& file);

// pxlib's document; the last error pxlib reported is kept for messages.
struct ParadoxDoc {
    ParadoxDoc();
    ~ParadoxDoc();
    ParadoxDoc(const ParadoxDoc&) = delete;
    ParadoxDoc& operator=(const ParadoxDoc&) = delete;

    pxdoc_t* doc = nullptr;
    std::string lastError;
};

// One field of a record as the file lays it out.
struct ParadoxColumn {
    FieldDef Field;  // the name, and the type the store gives it
    int Offset = 0, Length = 0;
    char Type = 0;          // pxlib's field type
    int Decimals = 0;       // of a BCD field
    bool Readable = false;  // memos, pictures and times are carried, never read
};

// Every field of the open document, in record order. Raises dvk::Error (reason only) when the
// field descriptions do not add up to the record size.
std::vector<ParadoxColumn> ParadoxColumns(pxdoc_t* doc);

// The value of a readable field of a record. A damaged BCD number raises dvk::Error
// "неверное десятичное число".
FieldValue ReadParadoxValue(pxdoc_t* doc, char* record, const ParadoxColumn& column);
// Writes a value into a readable field of a record: no value blanks the field; a text is
// written in cp1251. A value the field cannot hold (a text longer than the field, a number
// outside a short or long) raises dvk::Error with the reason.
void WriteParadoxValue(pxdoc_t* doc, char* record, const ParadoxColumn& column,
                       const FieldValue& value);

}  // namespace dvk
