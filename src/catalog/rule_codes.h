#pragma once
// The codes of a complect rule's fields (FrnSet.DB, and ColorCondition of FrnItoI.DB), with
// the width the catalog stores them in. A catalog may carry a number no enumerator names;
// each type says what such a number means, and every reader keeps that meaning.
#include <cstdint>

namespace dvk {

// Condition: the dimensions that choose the element's article, written as the first clause
// of its FrnArt.DB filter. Any other number writes no dimension clause.
enum class DimensionCondition : int16_t {
    None = 0,
    RebateWidth = 1,   // FFB within FFBMin..FFBMax
    RebateHeight = 2,  // FFH within FFHMin..FFHMax
    RebateSize = 3,    // both of the above
    Side1Length = 4,   // length of side Side1No within FFL1Min..FFL1Max
    Side2Length = 5,   // length of side Side2No within FFL2Min..FFL2Max
    SideLengths = 6,   // both side lengths
    Angle = 7,         // angle at corner AngleNo within FFAMin..FFAMax
    Side1Radius = 8,   // radius of side Side1No within FFR1Min..FFR1Max
    Side2Radius = 9,   // radius of side Side2No within FFR2Min..FFR2Max
    SideRadii = 10,    // both radii
};

// Which numbers of the rule a condition reads: side Side1No (its length and radius), side
// Side2No, corner AngleNo.
constexpr bool MeasuresSide1(DimensionCondition c) {
    return c == DimensionCondition::Side1Length || c == DimensionCondition::SideLengths ||
           c == DimensionCondition::Side1Radius || c == DimensionCondition::SideRadii;
}
constexpr bool MeasuresSide2(DimensionCondition c) {
    return c == DimensionCondition::Side2Length || c == DimensionCondition::SideLengths ||
           c == DimensionCondition::Side2Radius || c == DimensionCondition::SideRadii;
}
constexpr bool MeasuresAngle(DimensionCondition c) { return c == DimensionCondition::Angle; }

// ScaleCondition: what the rule's count grows with. Any other number leaves the count at
// Number.
enum class CountScaling : int16_t {
    None = 0,
    RebateWidth = 1,   // FFB
    RebateHeight = 2,  // FFH
    Side1Length = 3,   // length of side Side1No
    Side2Length = 4,   // length of side Side2No
};

// Whether the count grows with anything.
constexpr bool Scales(CountScaling s) {
    switch (s) {
        case CountScaling::None:
            return false;
        case CountScaling::RebateWidth:
        case CountScaling::RebateHeight:
        case CountScaling::Side1Length:
        case CountScaling::Side2Length:
            return true;
    }
    return false;
}

// ColorCondition: which colour the element's article is chosen in. Any other number takes
// the fittings colour, as Complect does.
enum class ColorSource : int16_t {
    Complect = 0,      // the fittings colour of the complect
    OuterProfile = 1,  // the order's outer profile colour
    InnerProfile = 2,  // the order's inner profile colour
    ByOpening = 3,     // outer for a sash opening outward (opening type 1), else inner
};

}  // namespace dvk
