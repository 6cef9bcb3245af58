#pragma once
// The selection file: one TSpecStream of values (common/value_codec.h), read back in exactly
// the order it was written. The layout is written down in docs/formats/selection-file.md;
// this header holds what the selection's reader and writer share. No value of the layout
// depends on the version date: the date only decides whether a file is read at all.
//
//   selection := Signature:S Version:S HeaderInt1:I HeaderInt2:I Stamp1:T Stamp2:T
//                HeaderInt3:I SelNo:S SelDate:T Name:S n:I currency{n} CurCurrency:I
//                PriceGrpNo:I NDSTax:D RoundMode:Y Notes:L m:I item{m}
//   currency  := ID:I Rate:D                       (the order file's currency record)
//   item      := Selected:B OrderNo:S PosNo:S Width:D Height:D Number:I Name:S OrderFile:S
#include <string_view>

namespace dvk {

// The first value of every selection file; a file that starts otherwise is not read.
inline constexpr std::string_view kSelectionSignature = "Dorvani Furniture Selection File";
// The layout every selection is written in; older dates are converted after a question,
// later ones refused.
inline constexpr std::string_view kSelectionFileVersion = "06.10.2015";

inline constexpr std::string_view kSelectionFileExtension = ".dfs370";
// The name a selection window gives a new selection that has never been saved.
inline constexpr std::string_view kNewSelectionFileName = "NewSel.dfs370";

}  // namespace dvk
