#pragma once
// RowReader: reading the fields of a current row by name; shared by tables (table.h) and
// query results (row_set.h).
//
// Field names are matched without regard to letter case. A position without a row reads as
// "no value" (empty text, 0). Reading a field the rows lack raises dvk::Error
// "Поле [<field>] не найдено в таблице [<table>]"; a value that does not convert to the type
// asked for raises dvk::Error naming the field and the table.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/store/field_value.h"
#include "catalog/store/schema.h"

namespace dvk {

class RowReader;

// A field of a RowReader's rows found by name once (RowReader::FindColumn); reads through it
// cost an index, not a name lookup. A name the rows lack still gives a column: reading through
// it raises the "field not found" error, as a read by name does. The name is kept as a view
// and must outlive the column (a literal, as callers write it).
class Column {
public:
    Column() = default;
    bool Found() const { return found_; }

private:
    friend class RowReader;
    const RowReader* owner_ = nullptr;
    size_t index_ = 0;
    bool found_ = false;
    std::string_view name_;
};

class RowReader {
public:
    virtual ~RowReader() = default;

    // The fields of the rows, in stored order (the schema's fields, then any extra field a
    // vendor's Paradox table carried).
    const std::vector<FieldDef>& Fields() const { return fields_; }
    // Whether a field of that name (case-insensitive) exists.
    bool HasField(std::string_view name) const;

    FieldValue Field(std::string_view name) const;  // the value as stored (the variant read)
    std::string FieldAsString(std::string_view name) const;
    int64_t FieldAsInteger(std::string_view name) const;
    double FieldAsFloat(std::string_view name) const;
    Money FieldAsMoney(std::string_view name) const;
    bool FieldAsBool(std::string_view name) const;
    DateTime FieldAsDate(std::string_view name) const;
    bool FieldIsNull(std::string_view name) const;

    // The same through columns of these rows (a column of other rows raises dvk::Error).
    Column FindColumn(std::string_view name) const;
    const FieldValue& Field(const Column& column) const {
        // A whole row of these rows is read in place; anything else takes the long way.
        if (column.owner_ == this && column.found_ && values_ && !read_ &&
            column.index_ < values_->size())
            return (*values_)[column.index_];
        return FieldThroughChecks(column);
    }
    std::string FieldAsString(const Column& column) const;
    // A text field's value in place, valid until the row changes; a field of another type
    // raises dvk::Error.
    std::string_view FieldText(const Column& column) const;
    int64_t FieldAsInteger(const Column& column) const;
    double FieldAsFloat(const Column& column) const;
    bool FieldIsNull(const Column& column) const;

protected:
    RowReader(std::string tableName, std::vector<FieldDef> fields);
    // The position of a field; throws the "field not found" error.
    size_t FieldIndex(std::string_view name) const;
    const FieldValue& ValueAt(size_t index) const;
    const FieldValue& FieldThroughChecks(const Column& column) const;
    // A table whose current row was read in part reads the rest of it (and learns that the
    // field is read) before a field left out is returned.
    virtual void ReadWhole(size_t index) const { (void)index; }
    // A table that was told to move to its first row moves there when it is first read.
    virtual void Settle() const {}
    // Makes values (one per field, or none: no current row) the current row; read tells per
    // field whether it was read (nullptr or empty: every field). Both are read in place and
    // must stay as long as they are shown.
    void Show(const std::vector<FieldValue>* values,
              const std::vector<char>* read = nullptr) const {
        values_ = values;
        read_ = read;
    }
    const std::vector<FieldValue>* Shown() const { return values_; }

    std::string tableName_;
    std::vector<FieldDef> fields_;
    // Field names are looked up without letter case and without building an upper-case copy
    // for every read: the keys are upper-cased, and lookups fold ASCII letters as they hash and
    // compare (a name with other letters is upper-cased first).
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual> byUpperName_;

private:
    mutable const std::vector<FieldValue>* values_ = nullptr;  // nullptr: no current row
    mutable const std::vector<char>* read_ = nullptr;          // nullptr: every field read
};

}  // namespace dvk
