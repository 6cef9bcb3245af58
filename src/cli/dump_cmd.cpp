// dump: an order or selection file as JSON, every stored value under the name the data model
// gives it.
// Money is a string with four decimals, date-times are numbers (days since 30.12.1899),
// float32 values are printed by their shortest decimal form.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "documents/order.h"
#include "documents/selection.h"

namespace dvk::cli {
namespace {

using Json = nlohmann::ordered_json;

// One fittings item with every stored field. Length goes through ShortestFloat; the other fields
// go out as stored. Json is ordered_json, so keys print in the order written here and throughout
// this file.
Json ItemJson(const TdvkFurnItem& item) {
    return {{"ID", item.ID},
            {"Length", ShortestFloat(item.Length)},
            {"Count", item.Count},
            {"History", item.History},
            {"Comment", item.Comment},
            {"SideNo", item.SideNo},
            {"Reserved1", item.Reserved1},
            {"Reserved2", item.Reserved2},
            {"Reserved3", item.Reserved3},
            {"ParentComplect", item.ParentComplect}};
}

// The sash's fittings complect: system, colour and sub-complect choices, images and colours.
// Properties and ExtraComplects are converted whole by the JSON library's container conversion.
Json ComplectJson(const TdvkFurnComp& c) {
    Json items = Json::array();
    // Items are kept in their stored order; each element is dereferenced to reach the item.
    for (const auto& item : c.Items) items.push_back(ItemJson(*item));
    return {{"FurnSys", c.FurnSys},
            {"ProfSys", c.ProfSys},
            {"Color", c.Color},
            {"MainComplect", c.MainComplect},
            {"HingeComplect", c.HingeComplect},
            {"HandleComplect", c.HandleComplect},
            {"UserHandleHeight", c.UserHandleHeight},
            {"UseUserHandleHeight", c.UseUserHandleHeight},
            {"LockComplect", c.LockComplect},
            {"CylinderComplect", c.CylinderComplect},
            {"DriveComplect", c.DriveComplect},
            {"LatchComplect", c.LatchComplect},
            {"MainImage", c.MainImage},
            {"HandleImage", c.HandleImage},
            {"HingeImage", c.HingeImage},
            {"DriveImage", c.DriveImage},
            {"ReservedImage", c.ReservedImage},
            {"HandleColor", c.HandleColor},
            {"HingeColor", c.HingeColor},
            {"DriveColor", c.DriveColor},
            {"ReservedColor", c.ReservedColor},
            {"Properties", Json(c.Properties)},
            {"ExtraComplects", Json(c.ExtraComplects)},
            {"Items", items}};
}

// One side of a sash. Radii and centre are floats printed through ShortestFloat; the opening,
// rotation, handle, band and drive values go out as stored.
Json LineJson(const TdvkLine& l) {
    return {{"R1", ShortestFloat(l.R1)},
            {"R2", ShortestFloat(l.R2)},
            {"CenterX", ShortestFloat(l.CenterX)},
            {"CenterY", ShortestFloat(l.CenterY)},
            {"OpenMode", l.OpenMode},
            {"RotSide", l.RotSide},
            {"Handled", l.Handled},
            {"Banded", l.Banded},
            {"Drived", l.Drived},
            {"HandlePos", l.HandlePos},
            {"HandleMarkX", l.HandleMarkX},
            {"HandleMarkY", l.HandleMarkY}};
}

// One material-list row. Money fields go through MoneyJson and the float fields through
// ShortestFloat.
Json RowJson(const TdvkMatListItem& r) {
    return {{"ID", r.ID},
            {"Quantity", ShortestFloat(r.Quantity)},
            {"Price", MoneyJson(r.Price)},
            {"ReservedFloat", ShortestFloat(r.ReservedFloat)},
            {"ReservedMoney", MoneyJson(r.ReservedMoney)},
            {"DiscPrice", MoneyJson(r.DiscPrice)},
            {"Amount", MoneyJson(r.Amount)}};
}

// Points, sides and material rows are listed in stored order. When the sash has no complect,
// "FurnComp" is JSON null, while every other key is still present.
Json SashJson(const TdvkFlugel& f) {
    Json points = Json::array(), lines = Json::array(), rows = Json::array();
    for (const auto& p : f.Points) points.push_back({{"X", p->X}, {"Y", p->Y}});
    for (const auto& l : f.Lines) lines.push_back(LineJson(*l));
    for (const auto& r : f.MatList) rows.push_back(RowJson(*r));
    return {{"Points", points},
            {"Lines", lines},
            {"DornType", f.DornType},
            {"FurnComp", f.FurnComp ? ComplectJson(*f.FurnComp) : Json(nullptr)},
            {"MatList", rows}};
}

// Enum fields are cast to int, so their numeric codes appear. Both sashes are dereferenced without
// a check, so a position must hold Flugel1 and Flugel2.
Json PositionJson(const TdvkConstruction& p) {
    return {{"Active", p.Active},
            {"PosNo", p.PosNo},
            {"Name", p.Name},
            {"Number", p.Number},
            {"ObjectType", static_cast<int>(p.ObjectType)},
            {"FurnSys", p.FurnSys},
            {"ProfSys", p.ProfSys},
            {"Color", p.Color},
            {"FalzType", p.FalzType},
            {"StulpType", p.StulpType},
            {"FlugelType", p.FlugelType},
            {"ProfWidth", ShortestFloat(p.ProfWidth)},
            {"ProfThickness", ShortestFloat(p.ProfThickness)},
            {"Note", Json(p.Note)},
            {"Price", MoneyJson(p.Price)},
            {"FlugelMode", static_cast<int>(p.FlugelMode)},
            {"Flugel1", SashJson(*p.Flugel1)},
            {"Flugel2", SashJson(*p.Flugel2)}};
}

// The whole order: file header and stamps, customer fields, default systems and colours, pricing
// settings, currency list, notes, then the positions in index order.
Json OrderJson(const TdvkOrder& o) {
    Json currencies = Json::array(), positions = Json::array();
    // Each currency goes out as its ID and rate.
    for (const TdvkCurrencyItem& c : o.Currencies)
        currencies.push_back({{"ID", c.ID}, {"Rate", ShortestFloat(c.Rate)}});
    // Positions are read through Count and Items, so each goes out in document order.
    for (int i = 0; i < o.Count(); ++i) positions.push_back(PositionJson(o.Items(i)));
    return {{"Signature", o.Signature},
            {"Version", o.Version},
            {"HeaderInt1", o.HeaderInt1},
            {"HeaderInt2", o.HeaderInt2},
            {"Stamp1", o.Stamp1.Days},
            {"Stamp2", o.Stamp2.Days},
            {"HeaderInt3", o.HeaderInt3},
            {"OrderNo", o.OrderNo},
            {"AltOrderNo", o.AltOrderNo},
            {"Customer", o.Customer},
            {"ObjectName", o.ObjectName},
            {"Address", o.Address},
            {"Phones", o.Phones},
            {"Remark", o.Remark},
            {"RegDate", o.RegDate.Days},
            {"RegDateSet", o.RegDateSet},
            {"ProfSys", o.ProfSys},
            {"InnerProfColor", o.InnerProfColor},
            {"OuterProfColor", o.OuterProfColor},
            {"FurnSys", o.FurnSys},
            {"FurnColor", o.FurnColor},
            {"Handle", o.Handle},
            {"FalzType", o.FalzType},
            {"DornType", o.DornType},
            {"StulpType", o.StulpType},
            {"FlugelType", o.FlugelType},
            {"PriceGrpNo", o.PriceGrpNo},
            {"NDSTax", ShortestFloat(o.NDSTax)},
            {"TotalNDS", o.TotalNDS},
            {"ShowIncludingNDS", o.ShowIncludingNDS},
            {"CurCurrency", o.CurCurrency},
            {"Currencies", currencies},
            {"Notes", Json(o.Notes)},
            {"Positions", positions}};
}

// The whole selection: header, number and date, pricing settings, currencies, notes and its rows.
Json SelectionJson(const TdvkOrderSelection& s) {
    Json currencies = Json::array(), items = Json::array();
    for (const TdvkCurrencyItem& c : s.Currencies)
        currencies.push_back({{"ID", c.ID}, {"Rate", ShortestFloat(c.Rate)}});
    // Each row names an order position: order number, position number, size, count, name and the
    // order file it comes from.
    for (int i = 0; i < s.Count(); ++i) {
        const TdvkOrderSelectionItem& item = s.Items(i);
        items.push_back({{"Selected", item.Selected},
                         {"OrderNo", item.OrderNo},
                         {"PosNo", item.PosNo},
                         {"Width", ShortestFloat(item.Width)},
                         {"Height", ShortestFloat(item.Height)},
                         {"Number", item.Number},
                         {"Name", item.Name},
                         {"OrderFile", item.OrderFile}});
    }
    // RoundMode is cast to int, so its numeric code appears.
    return {{"Signature", s.Signature},
            {"Version", s.Version},
            {"HeaderInt1", s.HeaderInt1},
            {"HeaderInt2", s.HeaderInt2},
            {"Stamp1", s.Stamp1.Days},
            {"Stamp2", s.Stamp2.Days},
            {"HeaderInt3", s.HeaderInt3},
            {"SelNo", s.SelNo},
            {"SelDate", s.SelDate.Days},
            {"Name", s.Name},
            {"CurCurrency", s.CurCurrency},
            {"PriceGrpNo", s.PriceGrpNo},
            {"NDSTax", ShortestFloat(s.NDSTax)},
            {"RoundMode", static_cast<int>(s.RoundMode)},
            {"Currencies", currencies},
            {"Notes", Json(s.Notes)},
            {"Items", items}};
}

// IsSelectionFile decides which document type reads the file. A failed load returns 1 without
// printing JSON; any message from the load goes through the prompt, which writes to stderr.
// Otherwise the JSON goes to stdout and the exit code is 0.
int RunDump(const std::string& file) {
    ConsolePrompt prompt(std::cerr);
    SystemClock clock;
    if (IsSelectionFile(file)) {
        TdvkOrderSelection selection(prompt, clock, "");
        if (!selection.LoadFromFile(file)) return 1;
        PrintJson(std::cout, SelectionJson(selection));
        return 0;
    }
    TdvkOrder order(prompt, clock);
    if (!order.LoadFromFile(file)) return 1;
    PrintJson(std::cout, OrderJson(order));
    return 0;
}

}  // namespace

// Registers "dump" with one required file argument. Like the other commands, it stores the path in
// a shared_ptr so the deferred runner can read it after parsing.
void AddDumpCommand(CLI::App& app, Runner& run) {
    auto file = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("dump", "Содержимое файла заказа или выборки в виде JSON");
    cmd->add_option("FILE", *file, "Файл заказа (*.dfo370, *.dfo) или выборки (*.dfs370)")
        ->required();
    cmd->callback([&run, file] { run = [file] { return RunDump(*file); }; });
}

}  // namespace dvk::cli
