#pragma once
// A ReportData for layout tests: sources whose row counts may depend on where the other sources
// stand (so nesting can be seen), variables and functions as lambdas, and a record of every
// sketch binding with the position it was bound to.
#include <QPainter>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "reports/report_data.h"

namespace dvk::test {

class FakeReportData final : public ReportData {
public:
    using Rows = std::function<int()>;
    using Var = std::function<ReportValue()>;
    using Fn = std::function<std::optional<ReportValue>(const FormulaArgs&, ReportObjects&)>;

    void AddSource(const std::string& name, Rows rows) { sources_[name] = {std::move(rows), 0, 0}; }
    int At(const std::string& name) const { return sources_.at(name).at; }

    std::map<std::string, Var> Variables;
    std::map<std::string, Fn> Functions;
    // The position the sketch is bound to (-1: none); the painter records it when it draws.
    std::function<int()> SketchSubject = [] { return -1; };
    int SketchBinds = 0;
    std::shared_ptr<int> LastDrawn = std::make_shared<int>(-2);

    bool HasSource(const std::string& source) const override { return sources_.count(source) > 0; }
    void First(const std::string& source) override {
        Source& s = sources_.at(source);
        s.count = s.rows();
        s.at = 0;
    }
    void Next(const std::string& source) override { ++sources_.at(source).at; }
    void Prior(const std::string& source) override { --sources_.at(source).at; }
    bool Eof(const std::string& source) const override {
        const Source& s = sources_.at(source);
        return s.at >= s.count;
    }
    std::optional<ReportValue> Variable(const std::string& name) override {
        const auto v = Variables.find(name);
        if (v == Variables.end()) return std::nullopt;
        return v->second();
    }
    std::optional<ReportValue> Function(const std::string& name, const FormulaArgs& args,
                                        ReportObjects& objects) override {
        const auto f = Functions.find(name);
        if (f == Functions.end()) return std::nullopt;
        return f->second(args, objects);
    }
    SketchPainter BindSketch() override {
        ++SketchBinds;
        const int subject = SketchSubject();
        return [subject, drawn = LastDrawn](QPainter&, const QRectF&) { *drawn = subject; };
    }

private:
    struct Source {
        Rows rows;
        int at = 0, count = 0;
    };
    std::map<std::string, Source> sources_;
};

inline ReportValue Text(const std::string& s) { return {ReportValueKind::Text, s}; }
inline ReportValue Int(double v) { return {ReportValueKind::Integer, v}; }
inline ReportValue MoneyValue(double v) { return {ReportValueKind::Money, v}; }

}  // namespace dvk::test
