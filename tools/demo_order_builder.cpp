/*
 * Replays what the new-position and fittings dialogs do to an order, so demo orders come out as a
 * user would have made them. The constructor publishes the order's pricing context first, which
 * every later repricing relies on. AddPosition numbers, names and shapes each position from the
 * order's defaults. SetFittings checks that the main complects fit their sashes, expands them with
 * the property lines built from the catalog's property pages, and then requires a silent prompt
 * and a non-zero price. Save writes the order and applies the same silence check.
 */
#include "demo_order_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "catalog/complect_slot.h"
#include "catalog/store/queries.h"
#include "common/error.h"
#include "common/file_names.h"
#include "common/values.h"
#include "documents/pricing.h"
#include "model/catalog_lookups.h"
#include "model/complect_fit.h"

namespace dvk::demo {
namespace {

// One property of a page: its values in row order and the one shown first.
struct Property {
    // Decade is the property ID rounded down to tens. Shown starts as the page's first ID and is
    // replaced by the row flagged as default.
    ComplectSlot Slot = ComplectSlot::Main;
    int32_t Decade = 0;
    std::vector<int32_t> Values;
    int32_t Shown = 0;
};

// The codes in slot order (kComplectSlots).
std::vector<const std::string*> SlotCodes(const ComplectCodes& c) {
    // The order must match kComplectSlots, because PropertyPages pairs the two by index.
    return {&c.Main, &c.Handle, &c.Hinge, &c.Lock, &c.Cylinder, &c.Drive, &c.Latch};
}

// An empty code, or one the catalog does not know, gives key 0, and the caller treats that as "no
// properties".
int32_t ComplectPropKey(Catalog& catalog, const std::string& code) {
    if (code.empty() || !catalog.FrnComp.Locate("ID", FieldValue(code))) return 0;
    return static_cast<int32_t>(catalog.FrnComp.FieldAsInteger("PropKey"));
}

// The property pages of the fittings dialog, slot by slot: a key shared by several slots
// belongs to the highest of them; consecutive values of one decade form one property.
std::vector<Property> PropertyPages(Catalog& catalog, const ComplectCodes& codes) {
    // Slots are visited in ascending order, so when a key is shared by several slots, the last
    // assignment wins, which is the highest slot. The map also hands the keys over sorted.
    std::map<int32_t, ComplectSlot> slotOfKey;
    const auto slotCodes = SlotCodes(codes);
    for (size_t i = 0; i < slotCodes.size(); ++i)
        if (const int32_t key = ComplectPropKey(catalog, *slotCodes[i]); key != 0)
            slotOfKey[key] = kComplectSlots[i];
    std::vector<int32_t> keys;
    for (const auto& [key, slot] : slotOfKey) keys.push_back(key);
    // No complect has properties, so no query is run.
    if (keys.empty()) return {};

    std::vector<Property> pages;
    RowSet rows = QueryPropertyValues(catalog.Db(), keys);
    // A page runs over consecutive rows of the same slot and decade. For example, IDs 1201 and
    // 1202 share a page, while 1211, or a row of another slot, opens a new one.
    for (bool ok = rows.First(); ok; ok = rows.Next()) {
        const ComplectSlot slot =
            slotOfKey.at(static_cast<int32_t>(rows.FieldAsInteger("PropKey")));
        const int32_t id = static_cast<int32_t>(rows.FieldAsInteger("ID"));
        const int32_t decade = id / 10 * 10;
        if (pages.empty() || pages.back().Slot != slot || pages.back().Decade != decade)
            pages.push_back({slot, decade, {}, id});
        pages.back().Values.push_back(id);
        if (rows.FieldAsInteger("Default") == 1) pages.back().Shown = id;
    }
    // The stable sort groups the pages by slot but keeps the query's order within each slot.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const Property& a, const Property& b) { return a.Slot < b.Slot; });
    return pages;
}

}  // namespace

std::vector<std::string> PropertyLines(Catalog& catalog, const ComplectCodes& codes,
                                       const std::vector<int32_t>& chosen) {
    std::vector<Property> pages = PropertyPages(catalog, codes);
    // Each chosen value goes to the first page that lists it. A later value on the same page
    // overrides an earlier one.
    for (const int32_t value : chosen) {
        auto page = std::find_if(pages.begin(), pages.end(), [value](const Property& p) {
            return std::find(p.Values.begin(), p.Values.end(), value) != p.Values.end();
        });
        if (page == pages.end())
            throw Error("Свойство " + std::to_string(value) + " не предлагается для комплектов [" +
                        codes.Main + "]");
        page->Shown = value;
    }
    std::vector<std::string> lines;
    // One line per page, as the slot's digit, "=", and the shown ID.
    for (const Property& p : pages)
        lines.push_back(std::string(1, SlotDigit(p.Slot)) + "=" + std::to_string(p.Shown));
    return lines;
}

std::string PositionName(ProductType objectType, ShapeKind kind) {
    // Indexed by the shape kind's value. Kinds 1–2, 3–4 and 5–6 share a set name, and 7 is the
    // arch.
    static const char* const kKinds[] = {
        "Комплект стандартный", "Комплект штульповый",  "Комплект штульповый",  "Комплект трапеция",
        "Комплект трапеция",    "Комплект треугольный", "Комплект треугольный", "Комплект арка"};
    // Every product type other than a window gets the door-with-threshold prefix.
    return std::string(objectType == ProductType::Window ? "Окно: " : "Дверь с порогом: ") +
           kKinds[static_cast<int>(kind)];
}

// The radius of a circle through the ends of the span and the top of the rise is ((w/2)² + h²) /
// (2h). For example, 1000 and 300 give 566.66666667. A zero or negative input gives 0 rather than
// dividing by zero.
double RadiusFromRise(double width, double rise) {
    if (width <= 0 || rise <= 0) return 0;
    return RoundDecimals(((width / 2) * (width / 2) + rise * rise) / (2 * rise), 8);
}

DemoOrderBuilder::DemoOrderBuilder(Workspace& ws, RecordingPrompt& prompt, TdvkOrder& order)
    : ws_(ws), prompt_(prompt), order_(order) {
    // The context is published before any position exists, so the first repricing already uses it.
    Publish();
}

void DemoOrderBuilder::Publish() { SetPricingContext(ws_, order_); }

TdvkConstruction& DemoOrderBuilder::AddPosition(ProductType objectType, const TdvkShape& shape,
                                                int32_t pieces) {
    char number[16];
    // The number is taken before Add, so Count is the positions before this one. "%.3d" pads to at
    // least three digits: 9 gives "010", and 999 gives "1000".
    std::snprintf(number, sizeof number, "%.3d", order_.Count() + 1);
    TdvkConstruction& pos = order_.Add();
    pos.PosNo = number;
    pos.Name = PositionName(objectType, shape.Kind);
    pos.Number = pieces;
    pos.ObjectType = objectType;
    pos.ProfSys = order_.ProfSys;
    pos.FurnSys = order_.FurnSys;
    pos.Color = order_.FurnColor;
    pos.FalzType = order_.FalzType;
    pos.StulpType = order_.StulpType;
    pos.FlugelType = order_.FlugelType;
    // The contour is built last, after the order's defaults have been copied in, using the order's
    // DornType.
    pos.BuildContour(shape, order_.DornType);
    return pos;
}

SashSet DemoOrderBuilder::MakeSet(const SashChoice& sash) {
    SashSet set;
    set.Codes = sash.Codes;
    set.DornType = sash.DornType;
    set.ExtraComplects = sash.ExtraComplects;
    // A sash without complect codes gets no property lines and causes no catalog query.
    if (!sash.Codes.Empty()) set.Properties = PropertyLines(ws_.catalog, sash.Codes, sash.Chosen);
    return set;
}

void DemoOrderBuilder::RequireFits(const TdvkFlugel& sash, const std::string& main) {
    CatalogLookups lookups(ws_.catalog);
    // An empty main code counts as not fitting.
    if (main.empty() || !ComplectFitsSash(sash, main, lookups))
        throw Error("Комплект [" + main + "] не подходит к створке позиции");
}

void DemoOrderBuilder::RequireSilence(const std::string& what) {
    if (prompt_.Silent()) return;
    std::string shown = what + ": программа показала сообщение";
    // Every recorded message is put into the error. The events are cleared so that the next check
    // starts from silence.
    for (const auto& e : prompt_.events) shown += "\n  " + e.text;
    prompt_.events.clear();
    throw Error(shown);
}

void DemoOrderBuilder::SetFittings(TdvkConstruction& pos, const FittingsChoice& choice,
                                   const SashChoice& left, const SashChoice& right) {
    const std::string what = "Заказ " + order_.OrderNo + ", позиция " + pos.PosNo;
    RequireFits(*pos.Flugel1, left.Codes.Main);
    // A second sash exists to be checked only outside single-sash mode.
    if (pos.FlugelMode != SashMode::Single) RequireFits(*pos.Flugel2, right.Codes.Main);

    const ConstructionChoice c{choice.FurnSys,   choice.ProfSys,      choice.Color,
                               choice.FalzType,  choice.StulpType,    choice.FlugelType,
                               choice.ProfWidth, choice.ProfThickness};
    WorkspacePrices prices(ws_);
    try {
        SetComplectRestoring(ws_, pos, c, MakeSet(left), MakeSet(right),
                             {order_.OuterProfColor, order_.InnerProfColor}, prices);
    } catch (const std::exception& e) {
        // Errors raised during expansion are rethrown with the order and position prefixed.
        throw Error(what + ": " + e.what());
    }
    // Silence is checked before the price, so a shown message is reported ahead of the zero-price
    // failure it may explain.
    RequireSilence(what);
    if (pos.Price.IsZero()) throw Error(what + ": цена позиции равна нулю");
}

std::filesystem::path DemoOrderBuilder::Save(const std::filesystem::path& folder) {
    std::string name = order_.OrderNo;
    // Characters not allowed in file names are replaced with '_'.
    SanitizeFileName(name, '_');
    const std::filesystem::path file = folder / (name + ".dfo370");
    const bool saved = order_.SaveToFile(file);
    // A message shown while saving is reported before the save's own result is checked.
    RequireSilence("Сохранение заказа " + order_.OrderNo);
    if (!saved) throw Error("Заказ " + order_.OrderNo + " не сохранён");
    return file;
}

}  // namespace dvk::demo
