// expand: applies every position's stored fittings choice again, as confirming the fittings
// dialog does (main sash first, then repriced under the order's pricing context), and prints
// what each sash ends with. A position that fails is restored as it was and reports the
// message; the others go on.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/workspace.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "engine/sash_expansion.h"
#include "engine/stored_choices.h"

namespace dvk::cli {
namespace {

using Json = nlohmann::ordered_json;

// Filled during parsing and shared with the runner. An empty out means the recalculated order is
// not saved.
struct ExpandOptions {
    std::string catalog;
    std::string order;
    std::string out;
    bool debug = false;
    bool force = false;
};

// Each side's opening, rotation, handle, band and drive settings, in the sash's line order.
Json SidesJson(const TdvkFlugel& sash) {
    Json sides = Json::array();
    for (const auto& l : sash.Lines)
        sides.push_back({{"openMode", l->OpenMode},
                         {"rotSide", l->RotSide},
                         {"handled", l->Handled},
                         {"banded", l->Banded},
                         {"drived", l->Drived},
                         {"handlePos", l->HandlePos},
                         {"handleMarkX", l->HandleMarkX},
                         {"handleMarkY", l->HandleMarkY}});
    return sides;
}

// Without a complect this returns an empty array, so "items" is always an array.
Json ItemsJson(const TdvkFlugel& sash) {
    Json items = Json::array();
    if (!sash.FurnComp) return items;
    for (const auto& it : sash.FurnComp->Items)
        items.push_back({{"id", it->ID},
                         {"length", ShortestFloat(it->Length)},
                         {"count", it->Count},
                         {"history", it->History},
                         {"comment", it->Comment},
                         {"sideNo", it->SideNo},
                         {"parentComplect", it->ParentComplect}});
    return items;
}

// sashNo goes out under the key "slot", which the tool's callers read.
Json SashJson(const TdvkFlugel& sash, int sashNo) {
    // Only id, quantity, price and amount of each material row are printed.
    Json rows = Json::array();
    for (const auto& r : sash.MatList)
        rows.push_back({{"id", r->ID},
                        {"quantity", ShortestFloat(r->Quantity)},
                        {"price", MoneyJson(r->Price)},
                        {"amount", MoneyJson(r->Amount)}});
    // The sash's rebate size goes out as ffb (width) and ffh (height).
    const SizeMm size = sash.GetFalzSize();
    return {{"slot", sashNo},           {"hasComplect", sash.FurnComp != nullptr},
            {"ffb", size.Width},        {"ffh", size.Height},
            {"sides", SidesJson(sash)}, {"items", ItemsJson(sash)},
            {"matList", rows}};
}

// "error" is null for a position that succeeded and holds the message otherwise. Both sashes are
// always listed, numbered 1 and 2.
Json PositionJson(const TdvkConstruction& pos, const std::optional<std::string>& error) {
    return {{"posNo", pos.PosNo},
            {"error", error ? Json(*error) : Json(nullptr)},
            {"price", MoneyJson(pos.Price)},
            {"sashes", {SashJson(*pos.Flugel1, 1), SashJson(*pos.Flugel2, 2)}}};
}

int RunExpand(const ExpandOptions& options) {
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(options.catalog, NoProgress(), &prompt);
    SystemClock clock;
    // DebugMode is set right after the workspace is built, before the order is loaded or
    // re-expanded.
    Workspace ws(*catalog, prompt, clock);
    ws.DebugMode = options.debug;
    TdvkOrder order(ws);
    if (!order.LoadFromFile(options.order)) return 1;
    // The order's pricing context is published into the workspace before WorkspacePrices is built
    // over it.
    SetPricingContext(ws, order);
    WorkspacePrices prices(ws);
    const ProfileColors colors{order.OuterProfColor, order.InnerProfColor};

    // These pointers point into the order's own positions, so they stay valid only while order
    // lives.
    std::vector<TdvkConstruction*> list;
    for (int i = 0; i < order.Count(); ++i) list.push_back(&order.Items(i));
    Json positions = Json::array();
    // The callback adds one JSON entry for each position it is called with. failed is set when
    // ReapplyStoredChoices returns false.
    const bool failed =
        !ReapplyStoredChoices(ws, list, colors, prices,
                              [&](TdvkConstruction& pos, const std::optional<std::string>& error) {
                                  positions.push_back(PositionJson(pos, error));
                              });
    // Saving is attempted only when --out is given, and it happens even when some positions
    // failed.
    const bool saved =
        options.out.empty() || order.SaveToFile(options.out, ForceAnswer(options.force));
    // The JSON is printed whether or not the save succeeded.
    PrintJson(std::cout, Json{{"positions", positions}});
    // Exit code is 1 if any position failed or the save failed, otherwise 0.
    return failed || !saved ? 1 : 0;
}

}  // namespace

// Registers "expand". It needs --catalog and --order; --out and --force control saving and --debug
// sets the workspace's debug mode.
void AddExpandCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<ExpandOptions>();
    CLI::App* cmd = app.add_subcommand(
        "expand", "Пересчёт фурнитуры всех позиций заказа по сохранённому выбору комплектов");
    cmd->add_option("--catalog", options->catalog, "Папка каталога")->required();
    cmd->add_option("--order", options->order, "Файл заказа (*.dfo370, *.dfo)")->required();
    cmd->add_flag("--debug", options->debug,
                  "Режим отладки: позиции сохраняют историю подбора и не объединяются");
    cmd->add_option("--out", options->out, "Сохранить пересчитанный заказ в этот файл");
    AddForceFlag(*cmd, options->force);
    cmd->callback([&run, options] { run = [options] { return RunExpand(*options); }; });
}

}  // namespace dvk::cli
