#pragma once
// TdvkConstruction: one position of an order, a window or a door of one or two sashes.
// Both sashes exist for the whole life of the position; FlugelMode says which are used
// (model/construction_codes.h). The position owns its sashes; Order is a link.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/money.h"
#include "model/construction_codes.h"
#include "model/flugel.h"
#include "model/geometry.h"

namespace dvk {

class ModelCatalog;
class PriceSource;
class Prompt;
class TSpecStream;
class TdvkOrder;

// A shape as the position dialog hands it over: whole millimetres, radii in millimetres.
// Two-sash kinds take HX and HY as the widths of the left and the right sash.
struct TdvkShape {
    int32_t Width = 0;
    int32_t Height = 0;
    ShapeKind Kind = ShapeKind::Rectangle;
    int32_t HX = 0;
    int32_t HY = 0;
    float R1 = 0;
    float R2 = 0;
};

// The values of the position record, in file order (the two sash records follow them in the
// file and belong to TdvkConstruction). A read fills them in a position aside and hands them
// over in one assignment. Write and ReadFields still name each value: one added here must be
// added to both, which the position round-trip test checks.
struct ConstructionFields {
    bool Active = true;
    std::string PosNo;
    std::string Name;
    int32_t Number = 0;  // identical pieces
    ProductType ObjectType = ProductType::Window;
    std::string FurnSys;
    std::string ProfSys;
    std::string Color;
    int32_t FalzType = 0;
    int32_t StulpType = 0;
    float ProfWidth = 0;
    float ProfThickness = 0;
    int32_t FlugelType = 0;
    Money Price;  // one piece: the material rows of both sashes
    std::vector<std::string> Note;
    SashMode FlugelMode = SashMode::Single;

    bool operator==(const ConstructionFields&) const = default;
};

class TdvkConstruction : public ConstructionFields {
public:
    explicit TdvkConstruction(TdvkOrder* order = nullptr);
    ~TdvkConstruction();
    TdvkConstruction(const TdvkConstruction&) = delete;
    TdvkConstruction& operator=(const TdvkConstruction&) = delete;

    std::unique_ptr<TdvkFlugel> Flugel1;
    std::unique_ptr<TdvkFlugel> Flugel2;
    TdvkOrder* Order = nullptr;

    // Sets FlugelMode from the shape's kind and rebuilds both contours from it; every sash
    // built gets dornType. Complects and material rows stay.
    void BuildContour(const TdvkShape& shape, int32_t dornType);

    // Price := the material totals of the first and then the second sash, each sash's rows
    // rebuilt from its items. A price that cannot be found passes its error on and leaves the
    // price and the rows as they were.
    void RecalcPrice(PriceSource& prices);
    // Number x Price.
    Money Cost() const;
    // Whole millimetres: the one sash's rebate size, or both widths added with the first
    // sash's height.
    SizeMm GetSize() const;
    // Merges the rows of the first and then the second sash into list, times Number.
    void CollectMaterials(TdvkMatList& list, Prompt& prompt) const;

    // Copies source into this position through the value codec. Failures throw dvk::Error
    // "Ошибка копирования позиции!\r\n(%s)"; this position is then unchanged.
    void AssignFrom(const TdvkConstruction& source);
    // Writes this position into stream; failures throw
    // "Ошибка создания резервной копии объекта!\r\n(%s)".
    void Backup(TSpecStream& stream) const;
    // Reads this position from the start of stream; failures throw
    // "Ошибка восстановления объекта из резервной копии!\r\n(%s)" and change nothing.
    void Restore(TSpecStream& stream);

    // Appends, for the first and then the second sash that has a complect, one line per
    // non-empty main, handle, hinge, cylinder and drive code: its catalog name, or "" when the
    // catalog has no such complect.
    void ComplectInfo(std::vector<std::string>& lines, ModelCatalog& catalog) const;

    // Iterates the complects for reports: FirstComplect gives the first sash's complect and,
    // for two sashes, arms NextComplect to give the second sash's once; nullptr when none.
    TdvkFurnComp* FirstComplect();
    TdvkFurnComp* NextComplect();

    // The position record of the order file, sashes included. Read takes the version the
    // file carries; it replaces everything but Order, and changes nothing when it fails.
    void Write(TSpecStream& s) const;
    void Read(TSpecStream& s, std::string_view version);

private:
    void ReadFields(TSpecStream& s, std::string_view version);
    void TakeContents(TdvkConstruction& other);

    bool complectIterArmed_ = false;
};

}  // namespace dvk
