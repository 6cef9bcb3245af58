#pragma once
// Aggregate functions of footers and the report summary: SUM, AVG, MIN, MAX of an expression
// and COUNT of rows, over the rows of a data band. The template reader finds the calls; the
// layout keeps one AggregateTotal per call, feeds it on every row of the band it runs over,
// and answers the call from it when the footer prints.
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_data.h"
#include "reports/report_template.h"

namespace dvk {

[[nodiscard]] bool IsAggregateFunction(const std::string& upperName);

// The outermost aggregate calls of a well-formed expression. The band argument (the second of
// SUM/AVG/MIN/MAX, the only one of COUNT) must be a quoted text; Band stays "" without one.
// Throws dvk::Error for a band argument of another form or a missing expression argument.
[[nodiscard]] std::vector<ReportAggregate> FindAggregates(std::string_view expr);

class AggregateTotal {
public:
    void Add(const ReportValue& value);  // one row; the value must be a number
    void AddRow() { ++count_; }          // one row for COUNT
    // The result of the named function (upper case) over the rows added so far; a sum of Money
    // rows is Money, of Integer rows Integer, otherwise Real; AVG, MIN and MAX of no rows are 0.
    [[nodiscard]] ReportValue Result(const std::string& function) const;

private:
    double sum_ = 0, min_ = 0, max_ = 0;
    long count_ = 0;
    bool mixed_ = false;
    ReportValueKind kind_ = ReportValueKind::Empty;
};

}  // namespace dvk
