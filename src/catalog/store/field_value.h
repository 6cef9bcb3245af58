#pragma once
// FieldValue: one value of a table field as the store hands it out and takes it in.
// A field may hold no value (IsNull); such a value reads as the empty text, 0, 0.0, zero money,
// false or date 0, exactly as every comparison of the catalog treats it. Conversions between
// kinds follow the table store's reading rules: numbers format with "." and no grouping,
// texts parse leniently ("12", " 12.5 "), and a text that is not a number raises dvk::Error.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "common/datetime.h"
#include "common/money.h"

namespace dvk {

class FieldValue {
public:
    enum class Kind { Null, Integer, Float, Money, Text, Logical, Date };

    FieldValue() = default;
    FieldValue(int v) : v_(static_cast<int64_t>(v)) {}
    FieldValue(long v) : v_(static_cast<int64_t>(v)) {}
    FieldValue(long long v) : v_(static_cast<int64_t>(v)) {}
    FieldValue(double v) : v_(v) {}
    FieldValue(Money v) : v_(v) {}
    FieldValue(std::string v) : v_(std::move(v)) {}
    FieldValue(std::string_view v) : v_(std::string(v)) {}
    FieldValue(const char* v) : v_(std::string(v)) {}
    FieldValue(bool v) : v_(v) {}
    FieldValue(DateTime v) : v_(v) {}

    Kind GetKind() const { return static_cast<Kind>(v_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Text form: integers in decimal, floats and money in the shortest decimal that reads
    // back as the same value, with "." ("37.5", "25"), logical "True"/"False", dates
    // "dd.mm.yyyy"; no value gives "".
    std::string AsString() const;
    // The text of a Text value where it is held (valid as long as the value); "" for any other
    // kind, whatever its text form.
    std::string_view Text() const {
        const std::string* text = std::get_if<std::string>(&v_);
        return text ? std::string_view(*text) : std::string_view();
    }
    // Floats and money round half to even; texts parse; logical 1/0; dates their day number.
    // A number beyond the 64-bit range raises dvk::Error.
    int64_t AsInteger() const {
        const int64_t* integer = std::get_if<int64_t>(&v_);
        return integer ? *integer : ConvertedToInteger();
    }
    double AsFloat() const;
    // Nearest 1/10000 (ties to even) for floats and texts.
    Money AsMoney() const;
    bool AsBool() const;
    DateTime AsDate() const;

    bool operator==(const FieldValue& other) const = default;

private:
    int64_t ConvertedToInteger() const;

    std::variant<std::monostate, int64_t, double, Money, std::string, bool, DateTime> v_;
};

}  // namespace dvk
