#pragma once
// The main window's commands: one row per command (id, text, icon, shortcut, handler, the
// active child it needs), from which the main window creates each action once; menus and bars
// then look the actions up by id. Route tells which handler runs a command given the kind of
// the active child window. Pure data and functions, so that the routing can be read and tested
// apart from the widgets that carry the commands.
//
// Adding a command: its id in Cmd and its row in commands.cpp. A command of a child window
// takes Handler::Child and the scope of that window, and the window runs it (ChildWindow);
// a command of the main window itself also needs its Handler and the handler's row in
// main_form_handlers.cpp.
#include <cstddef>
#include <span>

namespace dvk {

enum class ChildKind { None, Order, Selection, Registry };

// Rows of the command table are in this order.
enum class Cmd {
    // Файл
    Registry,
    NewOrder,
    NewSelection,
    NewButton,
    Open,
    OpenOrders,
    OpenSelections,
    Save,
    SaveAs,
    SaveAll,
    Close,
    CloseAll,
    PrinterSetup,
    ReportDesigner,
    Exit,
    // command bars of the children
    Print,
    Properties,
    AddItem,
    EditItem,
    DeleteItem,
    RegRegister,
    RegOpen,
    RegDelete,
    RegArchive,
    NavFirst,
    NavPrior,
    NavNext,
    NavLast,
    NavEdit,
    NavPost,
    NavCancel,
    NavRefresh,
    // Установки
    Currency,
    FirmInfo,
    Options,
    FtpSetup,
    PartsCatalog,
    PriceGroups,
    // Окно
    Cascade,
    Tile,
    ArrangeIcons,
    MinimizeAll,
    // Помощь
    Presentation,
    DebugMode,
    About,
    ShowNewsPanel,
    ShowPersonalBand,
    RequestNews,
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
    Save,
    SaveAs,
    SaveAll,
    CloseActive,
    CloseAll,
    PrinterSetup,
    ReportDesigner,
    Exit,
    Child,  // the active child's own handler of the command
    QueueCurrencyDialog,
    FirmInfo,
    Options,
    FtpSetup,
    PartsCatalog,
    PriceGroups,
    Cascade,
    Tile,
    ArrangeIcons,
    MinimizeAll,
    QueuePresentation,
    DebugMode,
    About,
    ShowNewsPanel,
    ShowPersonalBand,
    RequestNews,
    Count_
};

// The active child a command needs; with any other it does nothing (and is disabled).
enum class Scope {
    Main,      // runs whatever is active
    AnyChild,  // some child window
    Document,  // an order or a selection window
    Order,     // an order window
    Registry,  // the registry window
};

// Flags of a command row.
inline constexpr unsigned kCheckable = 1;  // a switch (a checked menu item)
inline constexpr unsigned kDeveloper = 2;  // shown only in developer mode

struct CommandRow {
    Cmd id;
    // Menu or button text ("&Открыть...", "Сохранить"); the hint of an icon-only button (the
    // registry navigator's "Первая").
    const char* text;
    const char* icon;      // theme icon name; nullptr for none
    const char* shortcut;  // key sequence ("Ctrl+O"); nullptr for none
    Handler handler;       // what it runs when the active child is in scope (see Route)
    Scope scope;
    unsigned flags = 0;
};

// The row of a command; every row in the order of Cmd.
const CommandRow& Command(Cmd command);
std::span<const CommandRow> AllCommands();

Handler Route(Cmd command, ChildKind active);

// Whether every row of a table indexed by an enum stands at the index of its id, for the
// compile-time checks of such tables.
template <typename Row, size_t N>
constexpr bool RowsAtTheirIds(const Row (&rows)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(rows[i].id) != i) return false;
    return true;
}

}  // namespace dvk
