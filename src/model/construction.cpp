/*
 * Builds, prices, sizes and copies one position whose two sashes are always allocated.
 * BuildContour turns a dialog shape into one or two sash polygons through BuildSash, and
 * FlugelMode then decides which sashes GetSize reads; RecalcPrice, CollectMaterials and
 * ComplectInfo walk both sashes whatever the mode. Copy, backup and restore all go through Write
 * and Read on a TSpecStream, read with kCurrentFileVersion, and wrap any std::exception in a
 * dvk::Error. FirstComplect must be called before NextComplect, which otherwise returns nullptr.
 */
#include "model/construction.h"

#include <exception>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/values.h"
#include "model/file_versions.h"
#include "model/model_catalog.h"

namespace dvk {
namespace {

// The corners of one sash of a shape (tenths), x offset a; the arc side is the second one
// (the top of a rectangle or an arch) except for shapes without arcs.
void BuildSash(TdvkFlugel& sash, ShapeKind kind, int32_t a, int32_t w, int32_t h, int32_t hx,
               float r1, float r2) {
    // Each sash of a two-sash kind, and a kind the dialog does not offer, is a rectangle.
    std::vector<PointTenths> corners = {{a, h}, {a, 0}, {a + w, 0}, {a + w, h}};
    // Side 1 joins corners 1 and 2, the top edge of every rectangle kind (two-sash ones included)
    // and of the arch; -1 matches no side, so trapezoids and triangles keep only straight sides.
    int arcSide = 1;
    switch (kind) {
        case ShapeKind::Rectangle:
        case ShapeKind::TwoRightMain:
        case ShapeKind::TwoLeftMain:
            break;
        case ShapeKind::TrapezoidLeftLower:
            corners = {{a, h}, {a, h - hx}, {a + w, 0}, {a + w, h}};
            arcSide = -1;
            break;
        case ShapeKind::TrapezoidRightLower:
            corners = {{a, h}, {a, 0}, {a + w, h - hx}, {a + w, h}};
            arcSide = -1;
            break;
        case ShapeKind::TriangleRightUpright:
            corners = {{a, h}, {a + w, 0}, {a + w, h}};
            arcSide = -1;
            break;
        case ShapeKind::TriangleLeftUpright:
            corners = {{a, h}, {a, 0}, {a + w, h}};
            arcSide = -1;
            break;
        case ShapeKind::Arch:
            // The vertical sides start at y = hx rather than 0, leaving room above side 1 for its
            // arc.
            corners = {{a, h}, {a, hx}, {a + w, hx}, {a + w, h}};
            break;
    }
    sash.BuildPolygon(corners, arcSide, r1, r2);
}

}  // namespace

TdvkConstruction::TdvkConstruction(TdvkOrder* order)
    : Flugel1(std::make_unique<TdvkFlugel>(this)),
      Flugel2(std::make_unique<TdvkFlugel>(this)),
      Order(order) {}

TdvkConstruction::~TdvkConstruction() = default;

void TdvkConstruction::BuildContour(const TdvkShape& shape, int32_t dornType) {
    // The mode comes from the kind alone; the old contours are cleared because BuildPolygon
    // appends to them.
    FlugelMode = SashModeForShape(shape.Kind);
    Flugel1->ClearContour();
    Flugel2->ClearContour();
    const float r1 = ToTenthsF(shape.R1);
    const float r2 = ToTenthsF(shape.R2);
    const int32_t h = ToTenths(static_cast<float>(shape.Height));
    if (FlugelMode == SashMode::Single) {
        BuildSash(*Flugel1, shape.Kind, 0, ToTenths(static_cast<float>(shape.Width)), h,
                  ToTenths(static_cast<float>(shape.HX)), r1, r2);
        Flugel1->DornType = dornType;
        return;
    }
    // For two-sash kinds HX and HY are the sash widths, so the hx argument is 0; e.g. HX = 600 and
    // HY = 500 mm make the second sash start at x = left, where the first one ends.
    const int32_t left = ToTenths(static_cast<float>(shape.HX));
    const int32_t right = ToTenths(static_cast<float>(shape.HY));
    BuildSash(*Flugel1, shape.Kind, 0, left, h, 0, r1, r2);
    BuildSash(*Flugel2, shape.Kind, left, right, h, 0, r1, r2);
    Flugel1->DornType = Flugel2->DornType = dornType;
}

void TdvkConstruction::RecalcPrice(PriceSource& prices) {
    // Both row lists are built before either is set, so a price lookup that throws leaves the rows
    // and Price untouched.
    TdvkMatList rows1 = Flugel1->MakeMatList(prices);
    TdvkMatList rows2 = Flugel2->MakeMatList(prices);
    Flugel1->SetMatList(std::move(rows1));
    Flugel2->SetMatList(std::move(rows2));
    Price = Money();
    Price += Flugel1->MatListTotal();
    Price += Flugel2->MatListTotal();
}

Money TdvkConstruction::Cost() const { return Price * static_cast<double>(Number); }

SizeMm TdvkConstruction::GetSize() const {
    const SizeMm first = Flugel1->GetFalzSize();
    if (FlugelMode == SashMode::Single) return first;
    return {first.Width + Flugel2->GetFalzSize().Width, first.Height};
}

void TdvkConstruction::CollectMaterials(TdvkMatList& list, Prompt& prompt) const {
    // Both sashes are merged whatever FlugelMode is; an unused second sash adds whatever rows it
    // holds.
    MergeRows(*Flugel1, list, Number, prompt);
    MergeRows(*Flugel2, list, Number, prompt);
}

void TdvkConstruction::AssignFrom(const TdvkConstruction& source) {
    try {
        TSpecStream stream;
        source.Write(stream);
        // Read starts from the stream's beginning and reads into a separate position, so a throw
        // leaves this one unchanged.
        stream.Seek(0);
        Read(stream, kCurrentFileVersion);
    } catch (const std::exception& e) {
        throw Error(std::string("Ошибка копирования позиции!\r\n(") + e.what() + ")");
    }
}

void TdvkConstruction::Backup(TSpecStream& stream) const {
    try {
        // Writes at the stream's current position; Restore later reads from offset 0.
        Write(stream);
    } catch (const std::exception& e) {
        throw Error(std::string("Ошибка создания резервной копии объекта!\r\n(") + e.what() + ")");
    }
}

void TdvkConstruction::Restore(TSpecStream& stream) {
    try {
        stream.Seek(0);
        Read(stream, kCurrentFileVersion);
    } catch (const std::exception& e) {
        throw Error(std::string("Ошибка восстановления объекта из резервной копии!\r\n(") +
                    e.what() + ")");
    }
}

void TdvkConstruction::ComplectInfo(std::vector<std::string>& lines, ModelCatalog& catalog) const {
    for (const TdvkFlugel* sash : {Flugel1.get(), Flugel2.get()}) {
        const TdvkFurnComp* comp = sash->FurnComp.get();
        if (!comp) continue;
        for (const std::string* code :
             {&comp->MainComplect, &comp->HandleComplect, &comp->HingeComplect,
              &comp->CylinderComplect, &comp->DriveComplect})
            if (!code->empty()) lines.push_back(catalog.TryGetComplectName(*code).value_or(""));
    }
}

TdvkFurnComp* TdvkConstruction::FirstComplect() {
    // Only two-sash modes arm NextComplect; calling this again re-arms it.
    complectIterArmed_ = FlugelMode != SashMode::Single;
    return Flugel1->FurnComp.get();
}

TdvkFurnComp* TdvkConstruction::NextComplect() {
    if (!complectIterArmed_) return nullptr;
    complectIterArmed_ = false;
    return Flugel2->FurnComp.get();
}

}  // namespace dvk
