#pragma once
// The main window's commands and their routing: which handler runs for a command given the
// kind of the active child window. A pure table, so that the routing can be read and tested
// apart from the widgets that carry the commands.
#include <string>

namespace dvk {

enum class ChildKind { None, Order, Selection, Registry };

enum class Cmd {
    // Файл
    Registry, NewOrder, NewSelection, NewButton, Open, OpenOrders, OpenSelections, Save, SaveAs,
    SaveAll, Close, CloseAll, PrinterSetup, ReportDesigner, Exit,
    // command bars of the children
    Print, Properties, AddItem, EditItem, DeleteItem,
    RegRegister, RegOpen, RegDelete, RegArchive,
    NavFirst, NavPrior, NavNext, NavLast, NavEdit, NavPost, NavCancel, NavRefresh,
    // Установки
    Currency, FirmInfo, Options, FtpSetup, PartsCatalog, PriceGroups,
    // Окно
    Cascade, Tile, ArrangeIcons, MinimizeAll,
    // Помощь
    Presentation, DebugMode, About, ShowNewsPanel, ShowPersonalBand, RequestNews,
    Count_
};

// What a command does for one kind of active child.
enum class Handler {
    Nothing,
    RegistryWindow,            // bring the registry window to the front, or queue its creation
    NewOrder,                  // new order window, then its properties
    NewSelection,              // new selection window, then its properties
    NewSelectionFromRegistry,  // a selection from the orders marked in the registry (after asking)
    OpenOrders,                // open dialog with the order filter preset
    OpenSelections,            // open dialog with the selection filter preset
    Save, SaveAs, SaveAll, CloseActive, CloseAll, PrinterSetup, ReportDesigner, Exit,
    Child,                     // the active child's own handler of the command
    QueueCurrencyDialog, FirmInfo, Options, FtpSetup, PartsCatalog, PriceGroups,
    Cascade, Tile, ArrangeIcons, MinimizeAll,
    QueuePresentation, DebugMode, About, ShowNewsPanel, ShowPersonalBand, RequestNews,
};

Handler Route(Cmd command, ChildKind active);

// Commands shown only in developer mode.
bool IsDeveloperCommand(Cmd command);

// The menu or button text of a command ("&Открыть...", "Сохранить "); hints for the
// registry navigator ("Первая").
std::string CommandText(Cmd command);

}  // namespace dvk
