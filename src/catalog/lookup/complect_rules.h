#pragma once
// A complect's composition rule (a FrnSet.DB row) as plain values, in the form the engine
// tests and applies it (engine/complect_expansion.h). ExpansionFacts (expansion_facts.h) reads
// a complect's rules in the order the engine walks them: by ID, Item and Key.
#include <cstdint>
#include <string>

#include "catalog/rule_codes.h"

namespace dvk {

// A side-length condition: side number and inclusive range; both limits 0 switch it off.
struct LengthCondition {
    int32_t No = 0, Min = 0, Max = 0;
};
// A radius condition with its arc-kind mask (1 any side, 2 semicircle, 4 segment, 8 ellipse).
struct RadiusCondition {
    int32_t No = 0, Min = 0, Max = 0, Type = 0;
};

struct ComplectRule {
    std::string Item;
    int32_t Key = 0;
    int32_t PropKey = 0;
    int32_t Number = 0;
    int32_t Side1No = 0, Side2No = 0, AngleNo = 0;
    int32_t FFBMin = 0, FFBMax = 0, FFHMin = 0, FFHMax = 0;
    LengthCondition L1, L2;    // sides of this sash
    LengthCondition L21, L22;  // sides of the adjacent sash
    int32_t FFANo = 0;
    double FFAMin = 0, FFAMax = 0;
    RadiusCondition R1, R2;
    DimensionCondition Condition = DimensionCondition::None;
    CountScaling ScaleCondition = CountScaling::None;
    int32_t ScaleStep = 0, ScaleStart = 0, ScaleNum = 0;
    std::string ScaleScheme;
    ColorSource ColorCondition = ColorSource::Complect;
    bool DefineHandleHeight = false;
    int32_t HandleSideNo = 0;
    int32_t StulpType = 0;
    bool Required = false;
    bool UseLen = false;
    std::string LenFormula;
    std::string Note;
    std::string AlertIfNoArt;
    int32_t MinLen = 0;
    std::string UseIfArt;
    int32_t ItemSideNo = 0;
};

}  // namespace dvk
