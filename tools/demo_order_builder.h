#pragma once
// Builds demo orders through the program's own API, doing what a user does in the order
// window: the order's requisites and defaults, each position through the new-position dialog
// (number, name, shape, the order's defaults), its fittings through the fittings dialog's OK
// (property pages with their defaults, SetComplect, repricing), and the save.
//
// Every step that would show the user anything counts as a failure: the builder checks after
// each expansion that its RecordingPrompt stayed silent and throws dvk::Error with what was
// shown. Engine and pricing errors pass on as they are.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/workspace.h"
#include "documents/order.h"
#include "engine/complect_assign.h"
#include "model/construction.h"
#include "support/recording_prompt.h"

namespace dvk::demo {

// One sash as the fittings dialog hands it over. Chosen lists SysProp IDs the user picked on
// the property pages; every other property keeps the value the page shows first.
struct SashChoice {
    ComplectCodes Codes;
    int32_t DornType = 0;
    std::vector<int32_t> Chosen;
    std::vector<std::string> ExtraComplects;
};

// The position-wide controls of the fittings dialog.
struct FittingsChoice {
    std::string FurnSys, ProfSys, Color;
    int32_t FalzType = 0, StulpType = 0, FlugelType = 0;
    float ProfWidth = 0, ProfThickness = 0;
};

// The property lines ("slot=ID") the fittings dialog stores for a sash with these complects:
// every property of every chosen complect, in page order, with its default value (or the
// first) unless `chosen` names another value of it. A chosen value that no page offers
// throws dvk::Error.
std::vector<std::string> PropertyLines(Catalog& catalog, const ComplectCodes& codes,
                                       const std::vector<int32_t>& chosen);

// The new-position dialog's name of a shape kind for a product type.
std::string PositionName(ProductType objectType, ShapeKind kind);

// The arch radius the new-position dialog derives from span and rise, in mm.
double RadiusFromRise(double width, double rise);

class DemoOrderBuilder {
public:
    // ws must use prompt; the order is priced under ws's pricing context, which the builder
    // publishes from the order (call Publish again after changing its currency or VAT).
    DemoOrderBuilder(Workspace& ws, RecordingPrompt& prompt, TdvkOrder& order);

    void Publish();

    // The new-position dialog confirmed: the next number, the name of the shape, the order's
    // defaults and the contour with the order's backset.
    TdvkConstruction& AddPosition(ProductType objectType, const TdvkShape& shape,
                                  int32_t pieces = 1);

    // The fittings dialog's OK: main complects must fit their sashes (the dialog offers no
    // other), then SetComplect expands the sashes, main first, and reprices the position.
    void SetFittings(TdvkConstruction& pos, const FittingsChoice& choice, const SashChoice& left,
                     const SashChoice& right = {});

    // Saves the order under its sanitised number with the extension ".dfo370" in folder and
    // returns the file written.
    std::filesystem::path Save(const std::filesystem::path& folder);

private:
    SashSet MakeSet(const SashChoice& sash);
    void RequireFits(const TdvkFlugel& sash, const std::string& main);
    void RequireSilence(const std::string& what);

    Workspace& ws_;
    RecordingPrompt& prompt_;
    TdvkOrder& order_;
};

}  // namespace dvk::demo
