#pragma once
// Filter expressions of the table store, as the engine and the dialogs write them:
//
//   expr       := or-expr
//   or-expr    := and-expr { "or" and-expr }
//   and-expr   := not-expr { "and" not-expr }
//   not-expr   := "not" not-expr | primary
//   primary    := "(" expr ")" | operand compare-op operand
//   compare-op := "=" | "<>" | "<" | "<=" | ">" | ">="
//   operand    := field | number | string | "true" | "false"
//   field      := letter { letter | digit | "_" }  |  '"' any characters but '"' '"'
//   number     := [ "-" ] digits [ "." digits ]        ("." whatever the locale)
//   string     := "'" { any character but "'" | "''" } "'"
//
// Words (and, or, not, true, false) and field names are case-insensitive; blanks between
// tokens are free. A quote inside a string is written twice ('O''Neil'); '' is the empty
// text, which a field holding no value equals. A field holding no value compares as the
// empty text or 0.
//
// ParseFilter turns the text into a tree; a malformed text raises dvk::Error with the message
// "Ошибка в выражении фильтра: <reason> (позиция <n>)\r\nФильтр: <text>". The tree is then
// checked against a table (unknown fields, a text compared with a number) and run as SQL
// with bound parameters by the table store (filter_sql.h); values never become SQL text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/store/field_value.h"

namespace dvk {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct FilterOperand {
    enum class Kind { Field, Number, Text, Logical };
    Kind OperandKind = Kind::Number;
    std::string Field;  // Kind::Field: the name as written
    FieldValue Value;   // Number: Integer or Float; Text: Text; Logical: Logical
};

struct FilterNode {
    enum class Kind { And, Or, Not, Compare };
    Kind NodeKind = Kind::Compare;
    std::vector<std::unique_ptr<FilterNode>> Children;  // And/Or: two or more; Not: one
    CompareOp Op = CompareOp::Equal;                    // Compare only
    FilterOperand Left, Right;                          // Compare only
};

// A parsed filter; an empty or blank text gives an expression with no root (all rows).
struct FilterExpr {
    std::string Text;
    std::unique_ptr<FilterNode> Root;
};

// Throws dvk::Error on a malformed text (message above).
[[nodiscard]] FilterExpr ParseFilter(std::string_view text);

}  // namespace dvk
