#pragma once
// The names a catalog size formula may use on a sash (TdvkFlugel::EvalFormula), and the check
// that tells a vendor which names of a formula are wrong.
//
// Variables are matched exactly: "FН" and "FFН" (the last letter a Cyrillic En) and "FRH" are
// the sash's rebate height, "FB", "FFB" and "FRB" its rebate width. The Latin spellings "FH" and
// "FFH" are read as the height here; the Windows edition reads them as 0, so a catalog that
// uses them computes other lengths there. Functions are matched without regard to case: "FL"
// and "FFL" give the length of a side, "FG" and "FFG" the handle position on a side of this
// sash, "FGA" and "FFGA" on a side of the other sash. Every other name is 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dvk {

enum class SashFormulaVariable : uint8_t {
    Unknown,      // reads as 0
    Height,       // FН, FFН, FRH
    LatinHeight,  // FH, FFH: the height here, 0 in the Windows edition
    Width,        // FB, FFB, FRB
};
SashFormulaVariable FindSashFormulaVariable(std::string_view name);

enum class SashFormulaFunction : uint8_t {
    Unknown,         // gives 0
    SideLength,      // FL, FFL
    HandlePos,       // FG, FFG
    OtherHandlePos,  // FGA, FFGA
};
SashFormulaFunction FindSashFormulaFunction(std::string_view name);

// What is wrong with one formula, for the catalog check: each fault has a kind
// ("badFormula" for an expression that does not parse, "unknownFormulaName" for a name that
// reads as 0 in both editions, "latinFormulaName" for FH/FFH), the name concerned and a
// Russian message quoting the formula.
struct SashFormulaFault {
    std::string Kind;
    std::string Name;
    std::string Message;
};
std::vector<SashFormulaFault> CheckSashFormula(std::string_view formula);

}  // namespace dvk
