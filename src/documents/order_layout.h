#pragma once
// The order file: one TSpecStream of values (common/value_codec.h) with no names, lengths or
// checksums, so the reader must take exactly what the writer put, in the same order. The
// layout is written down in docs/formats/order-file.md; this header holds what the order's
// reader and writer share. The dates at which values appeared or moved are those of
// model/file_versions.h, which the position records below the order use as well.
//
//   order    := Signature:S Version:S HeaderInt1:I HeaderInt2:I Stamp1:T Stamp2:T HeaderInt3:I
//               OrderNo:S AltOrderNo:S Customer:S ObjectName:S Address:S Phones:S Remark:S
//               RegDate:T RegDateSet:B ProfSys:S InnerProfColor:S OuterProfColor:S
//               FurnSys:S FurnColor:S Handle:S defaults PriceGrpNo:I NDSTax:D TotalNDS:B
//               ShowIncludingNDS:B n:I currency{n} CurCurrency:I Notes:L m:I position{m}
//   defaults := FalzType:I DornType:I StulpType:I FlugelType:I   from kVersionDefaultCodes
//             | legacy:S legacy:S                                before it
//   currency := ID:I Rate:D
//   position := the position record of TdvkConstruction (model/construction_io.cpp)
#include <string_view>

#include "model/file_versions.h"

namespace dvk {

// The first value of every order file; kept as read, never checked.
inline constexpr std::string_view kOrderSignature = "Dorvani Furniture Order File";

// Texts of the older generation that stood where the four default codes stand now.
inline constexpr int kLegacyOrderDefaultTexts = 2;

inline constexpr std::string_view kOrderFileExtension = ".dfo370";
// Files of the older program generation: the same layout with older version dates.
inline constexpr std::string_view kOlderOrderFileExtension = ".dfo";
// The name an order window gives a new order that has never been saved.
inline constexpr std::string_view kNewOrderFileName = "NewOrder.dfo370";

}  // namespace dvk
