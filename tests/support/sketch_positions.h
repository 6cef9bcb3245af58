#pragma once
// Positions of every shape the position dialog builds, with the opening data a complect
// would give their sides, for drawing tests. Rectangle sides: 0 left (upward), 1 top,
// 2 right (downward), 3 bottom.
#include <memory>
#include <string>
#include <vector>

#include "model/construction.h"

namespace dvk::test {

// Opens the sash at side `open` about side `rot`, with the complect's opening symbol image.
inline void OpenAt(TdvkFlugel& sash, int image, std::vector<std::pair<int, int>> openings) {
    sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
    sash.FurnComp->MainComplect = "K-1";
    sash.FurnComp->MainImage = image;
    for (const auto& [open, rot] : openings) {
        sash.Lines[open]->OpenMode = true;
        sash.Lines[open]->RotSide = rot;
    }
}

struct SketchPosition {
    std::string name;
    std::unique_ptr<TdvkConstruction> position;
};

inline std::unique_ptr<TdvkConstruction> MakePosition(const std::string& posNo,
                                                      const TdvkShape& shape) {
    auto pos = std::make_unique<TdvkConstruction>();
    pos->PosNo = posNo;
    pos->Number = 1;
    pos->BuildContour(shape, 0);
    return pos;
}

inline std::vector<SketchPosition> SketchPositions() {
    std::vector<SketchPosition> out;
    // Turn and tilt, hinges on the left.
    auto rect = MakePosition("001", {.Width = 700, .Height = 1400});
    OpenAt(*rect->Flugel1, 2, {{2, 0}, {1, 3}});
    out.push_back({"rectangle", std::move(rect)});
    // Stulp pair, the right sash main: each turns about its outer side.
    auto stulp = MakePosition(
        "002",
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700});
    OpenAt(*stulp->Flugel1, 1, {{2, 0}});
    OpenAt(*stulp->Flugel2, 2, {{0, 2}, {1, 3}});
    out.push_back({"stulp", std::move(stulp)});
    // A narrow fixed-width sash beside a wide one: its width's text must shrink to fit.
    auto narrow = MakePosition(
        "007",
        {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoLeftMain, .HX = 120, .HY = 1080});
    OpenAt(*narrow->Flugel2, 1, {{0, 2}});
    out.push_back({"narrow-stulp", std::move(narrow)});
    // Arch turning about its left side; the arc opens toward its apex.
    auto arch = MakePosition("003", {.Width = 1000,
                                     .Height = 1500,
                                     .Kind = ShapeKind::Arch,
                                     .HX = 300,
                                     .R1 = 566.6667f,
                                     .R2 = 566.6667f});
    OpenAt(*arch->Flugel1, 2, {{2, 0}});
    out.push_back({"arch", std::move(arch)});
    // An arch too flat to reach the top of its rise: its box starts at the apex, not at 0.
    auto flat = MakePosition("008", {.Width = 1000,
                                     .Height = 1500,
                                     .Kind = ShapeKind::Arch,
                                     .HX = 300,
                                     .R1 = 2000,
                                     .R2 = 2000});
    OpenAt(*flat->Flugel1, 1, {{2, 0}});
    out.push_back({"flat-arch", std::move(flat)});
    // Trapezoid tilting about its bottom.
    auto trapezoid = MakePosition(
        "004", {.Width = 1000, .Height = 1400, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 700});
    OpenAt(*trapezoid->Flugel1, 3, {{1, 3}});
    out.push_back({"trapezoid", std::move(trapezoid)});
    // Triangle without fittings: contour and dimensions only.
    out.push_back({"triangle", MakePosition("005", {.Width = 1000,
                                                    .Height = 800,
                                                    .Kind = ShapeKind::TriangleRightUpright})});
    // Door with threshold, hinges on the right.
    auto door = MakePosition("006", {.Width = 900, .Height = 2100});
    door->ObjectType = ProductType::DoorWithThreshold;
    OpenAt(*door->Flugel1, 5, {{0, 2}});
    out.push_back({"door", std::move(door)});
    return out;
}

// The position of SketchPositions with that name; nullptr for another name.
inline std::unique_ptr<TdvkConstruction> SketchPositionNamed(const std::string& name) {
    for (SketchPosition& p : SketchPositions())
        if (p.name == name) return std::move(p.position);
    return nullptr;
}

}  // namespace dvk::test
