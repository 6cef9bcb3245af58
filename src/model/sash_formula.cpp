/*
 * Maps formula names to sash variables and functions. CheckSashFormula lists a formula's names
 * with FormulaNames, turns a parse error into a single fault and otherwise reports each name Known
 * rejects. LatinHeight names get their own message; other names get the unknown-name message.
 */
#include "model/sash_formula.h"

#include "common/error.h"
#include "common/text.h"
#include "model/formula.h"

namespace dvk {

SashFormulaVariable FindSashFormulaVariable(std::string_view name) {
    // Variables are compared exactly, so a lower-case "fb" is Unknown.
    if (name == "FН" || name == "FFН" || name == "FRH") return SashFormulaVariable::Height;
    if (name == "FH" || name == "FFH") return SashFormulaVariable::LatinHeight;
    if (name == "FB" || name == "FFB" || name == "FRB") return SashFormulaVariable::Width;
    return SashFormulaVariable::Unknown;
}

SashFormulaFunction FindSashFormulaFunction(std::string_view name) {
    // Functions are upper-cased first, so "fl" and "Fl" both give SideLength.
    const std::string fn = UpperCase(name);
    if (fn == "FL" || fn == "FFL") return SashFormulaFunction::SideLength;
    if (fn == "FG" || fn == "FFG") return SashFormulaFunction::HandlePos;
    if (fn == "FGA" || fn == "FFGA") return SashFormulaFunction::OtherHandlePos;
    return SashFormulaFunction::Unknown;
}

namespace {

SashFormulaFault NameFault(std::string_view formula, const FormulaName& n) {
    const std::string quoted = "Формула \"" + std::string(formula) + "\": ";
    if (!n.Call && FindSashFormulaVariable(n.Name) == SashFormulaVariable::LatinHeight) {
        // The final Latin H (one byte) is replaced by the Cyrillic letter; "FFH" becomes "FFН".
        const std::string cyrillic = n.Name.substr(0, n.Name.size() - 1) + "Н";
        return {"latinFormulaName", n.Name,
                quoted + "имя " + n.Name +
                    " написано с латинской буквой H; программа для Windows " +
                    "считает его равным 0. Следует писать " + cyrillic + " (с русской буквой Н)"};
    }
    return {"unknownFormulaName", n.Name,
            quoted + (n.Call ? "неизвестная функция " : "неизвестное имя ") + n.Name +
                " (считается равным 0)"};
}

bool Known(const FormulaName& n) {
    if (n.Call) return FindSashFormulaFunction(n.Name) != SashFormulaFunction::Unknown;
    const SashFormulaVariable v = FindSashFormulaVariable(n.Name);
    // LatinHeight counts as unknown here, so FH and FFH are reported even though this edition
    // reads them.
    return v == SashFormulaVariable::Height || v == SashFormulaVariable::Width;
}

}  // namespace

std::vector<SashFormulaFault> CheckSashFormula(std::string_view formula) {
    std::vector<SashFormulaFault> faults;
    std::vector<FormulaName> names;
    try {
        names = FormulaNames(formula);
    } catch (const Error& e) {
        // A parse failure ends the check with this one fault, which has an empty name; no names
        // are examined.
        faults.push_back({"badFormula", "", e.what()});
        return faults;
    }
    for (const FormulaName& n : names)
        if (!Known(n)) faults.push_back(NameFault(formula, n));
    return faults;
}

}  // namespace dvk
