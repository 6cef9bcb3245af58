#pragma once
// A selection file with two items written value by value after the layout
// (documents/selection_layout.h), so that the reader is checked against the layout itself
// rather than against our own writer. Any version and signature can be put in its head.
#include <string>

#include "common/datetime.h"
#include "support/sample_order_file.h"

namespace dvk::test {

inline const char* const kSampleSelectionSignature = "Dorvani Furniture Selection File";

inline std::string SampleSelectionFile(const std::string& version,
                                       const std::string& signature = kSampleSelectionSignature) {
    ValueWriter w;
    w.S(signature).S(version).I(7).I(8).T(MakeDate(2015, 1, 2)).T(MakeDate(2015, 3, 4)).I(9);
    w.S("В-12").T(MakeDate(2024, 5, 6)).S("Выборка мая");
    w.I(2).I(1).D(1.0).I(978).D(92.5);
    w.I(978).I(3).D(20.0).Y(1).S("первая\r\nвторая\r\n");
    w.I(2);
    w.B(true).S("З-1").S("001").D(1200.0).D(1400.0).I(2).S("Окно").S("%2024\\З-1.DFO370");
    w.B(false).S("З-2").S("002").D(0.0).D(0.0).I(1).S("Дверь").S("\\HOME\\X\\Z-2.DFO370");
    return w.Bytes();
}

}  // namespace dvk::test
