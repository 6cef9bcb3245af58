#pragma once
// A sample order file written value by value in any layout generation, so that the reader is
// checked against the layout itself rather than against our own writer. Only the value codec
// of dvk_common is used, which lets the command-line tests build their files the same way.
//
// SampleOrderFile(as, from) has the structure of generation `as` and holds what a file of
// generation `from` can hold (values `from` lacks are empty or 0; a position backset of 203
// stands for both sashes). Reading SampleOrderFile(l, l) and writing the result must therefore
// give exactly SampleOrderFile(current, l).
#include <string>
#include <vector>

#include "common/datetime.h"
#include "common/memory_stream.h"
#include "common/money.h"
#include "common/value_codec.h"

namespace dvk::test {

struct OrderLayout {
    const char* version;
    bool defaultCodes;  // four default codes, no legacy texts
    bool history;       // items have the history text
    bool comment;       // items have the comment
    bool sashBackset;   // the backset is kept per sash, not per position
    bool itemSide;      // items have side, reserved integers and parent complect
};

inline const std::vector<OrderLayout>& OrderLayouts() {
    static const std::vector<OrderLayout> layouts = {
        {"09.12.2009", false, false, false, false, false},
        {"10.12.2009", true, false, false, false, false},
        {"06.10.2015", true, true, false, false, false},
        {"03.03.2019", true, true, true, false, false},
        {"23.07.2019", true, true, true, true, false},
        {"26.12.2019", true, true, true, true, true},
    };
    return layouts;
}
inline const OrderLayout& CurrentOrderLayout() { return OrderLayouts().back(); }

// Appends values in the codec's shapes; the chain reads like the layout's value grammar.
class ValueWriter {
public:
    ValueWriter& S(const std::string& v) { return WriteString(s_, v), *this; }
    ValueWriter& I(int32_t v) { return WriteInt(s_, v), *this; }
    ValueWriter& D(double v) { return WriteDouble(s_, v), *this; }
    ValueWriter& T(DateTime v) { return WriteDateTime(s_, v), *this; }
    ValueWriter& B(bool v) { return WriteBool(s_, v), *this; }
    ValueWriter& Y(uint8_t v) { return WriteByte(s_, v), *this; }
    ValueWriter& M(int64_t units) { return WriteMoney(s_, Money::FromUnits(units)), *this; }
    std::string Bytes() const { return s_.Bytes(); }

private:
    TSpecStream s_;
};

inline void WriteSampleSides(ValueWriter& w) {
    w.I(4);
    for (int k = 0; k < 4; ++k) {
        const bool handled = k == 2;
        w.D(0).D(0).D(0).D(0).B(handled).I(handled ? 0 : -1).B(handled).B(k == 0).B(false);
        w.I(handled ? 700 : 0).I(handled ? 6990 : 0).I(handled ? 7000 : 0);
    }
}

inline void WriteSampleComplect(ValueWriter& w, const OrderLayout& as, const OrderLayout& from) {
    w.S("100").S("SP1").S("СЕР").S("MAIN-1").S("HINGE").S("HANDLE").I(1050).B(true);
    w.S("LOCK").S("CYL").S("DRIVE").S("LATCH");
    for (int32_t v : {3, 2, 20, 4, -1, 0x123456, 0xABCDEF, 7, 0}) w.I(v);
    w.S("0=25\r\n1=31\r\n").S("EXTRA-1\r\n");
    w.I(1).S("ROD-1").D(1250.5).I(3);
    if (as.history) w.S(from.history ? "правило 7" : "");
    if (as.comment) w.S(from.comment ? "комментарий" : "");
    if (as.itemSide) {
        const bool has = from.itemSide;
        w.I(has ? 3 : 0).I(0).I(has ? 9 : 0).I(0).S(has ? "MAIN-1" : "");
    }
}

inline void WriteSamplePosition(ValueWriter& w, const OrderLayout& as, const OrderLayout& from) {
    w.B(true).S("001a").S("Окно: Комплект стандартный").I(2).Y(1).S("100").S("SP1").S("СЕР");
    if (!as.defaultCodes) w.S("старый текст 3").S("старый текст 4");
    w.I(101);
    if (!as.sashBackset) w.I(203);
    w.I(301).D(68.5).D(static_cast<double>(0.1f)).I(401).M(1234567).S("").Y(2);
    // First sash: a 700 x 1400 rectangle with a complect of one item and one material row.
    w.I(4).I(0).I(14000).I(0).I(0).I(7000).I(0).I(7000).I(14000);
    WriteSampleSides(w);
    if (as.sashBackset) w.I(from.sashBackset ? 201 : 203);
    w.B(true);
    WriteSampleComplect(w, as, from);
    w.I(1).S("ROD-1").D(3.75).M(12345).D(0).M(0).M(12345).M(46294);
    // Second sash: unused in single-sash mode, still stored.
    w.I(0).I(0);
    if (as.sashBackset) w.I(from.sashBackset ? 202 : 203);
    w.B(false).I(0);
}

inline std::string SampleOrderFile(const OrderLayout& as, const OrderLayout& from) {
    ValueWriter w;
    w.S("Dorvani Furniture Order File").S(as.version).I(7).I(-3);
    w.T(MakeDateTime(2019, 5, 6, 7, 8, 9)).T(MakeDateTime(2020, 1, 2, 3, 4, 5)).I(11);
    w.S("З-2019/17").S("АЛЬТ-1").S("ООО «Окна»").S("Дом 5").S("ул. Ленина, 1").S("+7 900");
    w.S("срочно").T(MakeDate(2019, 5, 6)).B(false);
    w.S("SP1").S("БЕЛ").S("КОР").S("100").S("СЕР").S("H-1");
    if (as.defaultCodes) {
        const bool has = from.defaultCodes;
        w.I(has ? 101 : 0).I(has ? 201 : 0).I(has ? 301 : 0).I(has ? 401 : 0);
    } else {
        w.S("старый текст 1").S("старый текст 2");
    }
    w.I(2).D(18.5).B(true).B(true);
    w.I(2).I(643).D(1.0).I(978).D(91.25).I(978).S("первая\r\nвторая\r\n");
    w.I(1);
    WriteSamplePosition(w, as, from);
    return w.Bytes();
}

inline std::string SampleOrderFile(const OrderLayout& layout) {
    return SampleOrderFile(layout, layout);
}

}  // namespace dvk::test
