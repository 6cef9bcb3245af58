// Fuzz target for the formula evaluator (model/formula.h) and the sash's size formulas
// (model/sash_formula.h); built and run as order_reader_fuzz.cpp tells, with formula_fuzz and
// formula_fuzz_seeds in place of the order's two programs and -max_len=4096. Other builds link
// it with fuzz_replay.cpp and run that as a test.
//
// The input is the expression. The seeds are the length formulas of the demo catalog and the
// expressions of the formula tests. An input the fuzzer reports is kept as a named row of a
// table in tests/model/formula_test.cpp.
//
// What must hold for any text: FormulaNames either throws dvk::Error or lists the names, and
// exactly then the catalog check reports the formula as malformed (and nothing else) and the
// evaluator refuses it too. Evaluated with hooks that know some names, and on a sash of a
// two-sash position, the text either gives dvk::Error or a value; every name the evaluator
// asks a hook for is one FormulaNames listed, and every argument's source is an expression.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "common/error.h"
#include "model/construction.h"
#include "model/flugel.h"
#include "model/formula.h"
#include "model/sash_formula.h"

namespace {

using dvk::FormulaValue;

const dvk::TdvkConstruction& Position() {
    static const dvk::TdvkConstruction* pos = [] {
        auto* p = new dvk::TdvkConstruction;
        p->BuildContour({.Width = 1200,
                         .Height = 1400,
                         .Kind = dvk::ShapeKind::TwoRightMain,
                         .HX = 500,
                         .HY = 700},
                        0);
        p->Flugel1->Lines[2]->Handled = true;
        p->Flugel1->PlaceHandle(2, 650, 0);
        return p;
    }();
    return *pos;
}

// Names by their first letter: T a text that holds a number, S one that does not, B a boolean,
// U unknown, anything else a number. Functions starting with U are unknown; the others
// evaluate every argument and give the first one (or 0).
struct Hooks {
    std::set<std::string> asked;
    int calls = 0;  // calls of the function hook under way
    dvk::FormulaHooks hooks;

    Hooks() {
        hooks.variable = [this](const std::string& name) -> std::optional<FormulaValue> {
            asked.insert(name);
            switch (name[0]) {
                case 'T':
                    return std::string(" 12.5 ");
                case 'S':
                    return std::string("abc");
                case 'B':
                    return true;
                case 'U':
                    return std::nullopt;
                default:
                    return double(name.size());
            }
        };
        hooks.function = [this](const std::string& name,
                                const dvk::FormulaArgs& args) -> std::optional<FormulaValue> {
            asked.insert(name);
            if (name[0] == 'U') return std::nullopt;
            std::optional<FormulaValue> first;
            for (size_t i = 0; i < args.Count(); ++i) {
                // Throws only if the source is cut wrongly. Checked for the outermost calls
                // alone: a source read again at every level of nested calls costs the square
                // of the text's length and finds nothing the outermost level does not.
                if (calls == 0) dvk::FormulaNames(args.Source(i));
                ++calls;
                std::optional<FormulaValue> v;
                try {
                    v = args.Value(i);
                } catch (...) {
                    --calls;
                    throw;
                }
                --calls;
                if (!first) first = std::move(v);
            }
            return first ? *first : FormulaValue(0.0);
        };
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<dvk::SashFormulaFault> faults = dvk::CheckSashFormula(text);
    const bool checkedBad = !faults.empty() && faults[0].Kind == "badFormula";
    std::set<std::string> names;
    try {
        for (const dvk::FormulaName& n : dvk::FormulaNames(text)) names.insert(n.Name);
    } catch (const dvk::Error&) {
        if (!checkedBad || faults.size() != 1) std::abort();
        try {
            dvk::EvalExpression(text, {});
        } catch (const dvk::Error&) {
            return 0;
        }
        std::abort();
    }
    if (checkedBad) std::abort();

    Hooks h;
    try {
        dvk::FormulaToText(dvk::EvalExpression(text, h.hooks));
    } catch (const dvk::Error&) {
    }
    for (const std::string& name : h.asked)
        if (!names.count(name)) std::abort();
    try {
        Position().Flugel1->EvalFormula(text);
    } catch (const dvk::Error&) {
    }
    return 0;
}
