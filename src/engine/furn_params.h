#pragma once
// The parameter record of one sash's expansion: the construction's profile and rebate data
// and the sash's backset, looked up once and handed to every complect, composite element and
// article choice of the sash.
#include <cstdint>

namespace dvk {

struct FurnParams {
    float ProfWidth = 0;      // mm, of the construction
    float ProfThickness = 0;  // mm
    int32_t FalzLuft = 0;     // rebate air gap
    int32_t FalzSize = 0;     // rebate size
    int32_t FalzPos = 0;      // rebate position
    float DornMass = 0;       // backset, mm
    uint8_t OpenType = 0;     // 2: a T-shaped sash; 1: an outward-opening one
};

}  // namespace dvk
