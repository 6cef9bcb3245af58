#pragma once
// The codes of a position: what it is, how many sashes it uses, and the shape kinds the
// position dialog builds contours from. The first two are stored as one byte each in the
// position record of the order file; the shape kind is not stored.
#include <cstdint>

namespace dvk {

// ObjectType: the product type chosen in the position dialog.
enum class ProductType : uint8_t {
    Window = 0,             // "Окно" in the position dialog
    DoorWithThreshold = 1,  // "Дверь с порогом"
};

// FlugelMode: which of the position's two sashes are used and which one is the main sash.
// Both sashes exist for the whole life of the position whatever the mode. A file may carry
// another number: it counts as two sashes with the second one main, but the engine gives
// neither sash an adjacent sash then.
enum class SashMode : uint8_t {
    TwoLeftMain = 0,   // two sashes, the first (left) one is the main sash
    TwoRightMain = 1,  // two sashes, the second (right) one is the main sash
    Single = 2,        // one sash, the first; the second stays unused
};

// The shapes of the position dialog. Two-sash kinds are two rectangles side by side; a kind
// the dialog does not offer builds a rectangle of one sash.
enum class ShapeKind : uint8_t {
    Rectangle = 0,             // one rectangular sash
    TwoRightMain = 1,          // two rectangles, the right one the main sash
    TwoLeftMain = 2,           // two rectangles, the left one the main sash
    TrapezoidLeftLower = 3,    // the left side is HX high
    TrapezoidRightLower = 4,   // the right side is HX high
    TriangleRightUpright = 5,  // right triangle, its vertical side on the right
    TriangleLeftUpright = 6,   // right triangle, its vertical side on the left
    Arch = 7,                  // a rectangle whose top side is an arc of rise HX
};

// The sash mode a shape implies: the two-sash kinds theirs, every other kind Single.
constexpr SashMode SashModeForShape(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::TwoRightMain:
            return SashMode::TwoRightMain;
        case ShapeKind::TwoLeftMain:
            return SashMode::TwoLeftMain;
        case ShapeKind::Rectangle:
        case ShapeKind::TrapezoidLeftLower:
        case ShapeKind::TrapezoidRightLower:
        case ShapeKind::TriangleRightUpright:
        case ShapeKind::TriangleLeftUpright:
        case ShapeKind::Arch:
            break;
    }
    return SashMode::Single;
}

}  // namespace dvk
