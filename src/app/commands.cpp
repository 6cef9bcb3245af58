/*
 * Holds the command table and the routing built on it. kCommands gives each Cmd exactly one row,
 * placed at the index of its id, which compile-time checks enforce, so Command can index it
 * directly. Route first looks for a matching entry in kOverrides and otherwise uses the row's
 * handler, but only when the active child's kind is in the row's scope. AllCommands hands the
 * whole table to the code that creates one action per row.
 */
#include "app/commands.h"

#include <iterator>

namespace dvk {
namespace {

using enum Handler;
using enum Scope;

// Rows that omit the flags field get 0 from CommandRow's default member initializer, so they are
// neither switches nor developer-only.
constexpr CommandRow kCommands[] = {
    // id, text, icon, shortcut, handler, scope, flags
    {Cmd::Registry, "Реестр заказов...", "x-office-address-book", nullptr, RegistryWindow, Main},
    {Cmd::NewOrder, "Заказ", "document-new", nullptr, NewOrder, Main},
    {Cmd::NewSelection, "Выборка", "edit-select-all", nullptr, NewSelection, Main},
    {Cmd::NewButton, "Новый", "document-new", nullptr, NewOrder, Main},
    {Cmd::Open, "&Открыть...", "document-open", "Ctrl+O", OpenOrders, Main},
    {Cmd::OpenOrders, "Заказ", nullptr, nullptr, OpenOrders, Main},
    {Cmd::OpenSelections, "Выборка", nullptr, nullptr, OpenSelections, Main},
    {Cmd::Save, "Сохранить", "document-save", "Ctrl+S", Save, Document},
    {Cmd::SaveAs, "&Сохранить как...", "document-save-as", nullptr, SaveAs, Document},
    {Cmd::SaveAll, "&Сохранить все", "document-save", nullptr, SaveAll, Main},
    {Cmd::Close, "&Закрыть", "window-close", nullptr, CloseActive, AnyChild},
    {Cmd::CloseAll, "З&акрыть все", nullptr, nullptr, CloseAll, Main},
    {Cmd::PrinterSetup, "&Настройка принтера...", "document-page-setup", nullptr, PrinterSetup,
     Main},
    {Cmd::ReportDesigner, "Дизайнер отчетов...", "applications-graphics", nullptr, ReportDesigner,
     Main, kDeveloper},
    {Cmd::Exit, "&Выход", "application-exit", "Alt+X", Exit, Main},

    {Cmd::Print, "Печать", "document-print", nullptr, Child, Document},
    {Cmd::Properties, "Реквизиты", "document-properties", nullptr, Child, Document},
    {Cmd::AddItem, "Добавить", "list-add", nullptr, Child, Document},
    {Cmd::EditItem, "Изменить", "accessories-text-editor", nullptr, Child, Order},
    {Cmd::DeleteItem, "Удалить", "edit-delete", nullptr, Child, Document},
    {Cmd::RegRegister, "Регистрация", "bookmark-new", nullptr, Child, Registry},
    {Cmd::RegOpen, "Открыть", "document-open", nullptr, Child, Registry},
    {Cmd::RegDelete, "Удалить", "edit-delete", nullptr, Child, Registry},
    {Cmd::RegArchive, "В архив", "emblem-package", nullptr, Child, Registry},
    {Cmd::NavFirst, "Первая", "go-first", nullptr, Child, Registry},
    {Cmd::NavPrior, "Предыдущая", "go-previous", nullptr, Child, Registry},
    {Cmd::NavNext, "Следующая", "go-next", nullptr, Child, Registry},
    {Cmd::NavLast, "Последняя", "go-last", nullptr, Child, Registry},
    {Cmd::NavEdit, "Редактировать", "accessories-text-editor", nullptr, Child, Registry},
    {Cmd::NavPost, "Записать изменения", "emblem-default", nullptr, Child, Registry},
    {Cmd::NavCancel, "Отменить изменения", "process-stop", nullptr, Child, Registry},
    {Cmd::NavRefresh, "Обновить данные", "view-refresh", nullptr, Child, Registry},

    // The menu item adds today's date to its text.
    {Cmd::Currency, "Курсы валют на", "accessories-calculator", nullptr, QueueCurrencyDialog, Main},
    {Cmd::FirmInfo, "Реквизиты фирмы...", "contact-new", nullptr, FirmInfo, Main},
    {Cmd::Options, "&Настройка параметров...", "preferences-system", nullptr, Options, Main},
    {Cmd::FtpSetup, "Настройка FTP...", "network-transmit", nullptr, FtpSetup, Main, kDeveloper},
    {Cmd::PartsCatalog, "Справочник комплектующих...", "accessories-dictionary", nullptr,
     PartsCatalog, Main, kDeveloper},
    {Cmd::PriceGroups, "Ценовые группы...", "applications-office", nullptr, PriceGroups, Main},

    {Cmd::Cascade, "&Каскад", nullptr, nullptr, Cascade, Main},
    {Cmd::Tile, "&Мозайка", nullptr, nullptr, Tile, Main},
    {Cmd::ArrangeIcons, "&Сортировать иконки", nullptr, nullptr, ArrangeIcons, Main},
    {Cmd::MinimizeAll, "Минимизировать все", nullptr, nullptr, MinimizeAll, Main},

    {Cmd::Presentation, "О Нас...", "help-browser", nullptr, QueuePresentation, Main},
    {Cmd::DebugMode, "Режим отладки", nullptr, nullptr, DebugMode, Main, kCheckable},
    {Cmd::About, "&О программе...", "help-about", nullptr, About, Main},
    {Cmd::ShowNewsPanel, "Показывать панель новостей", nullptr, nullptr, ShowNewsPanel, Main,
     kCheckable},
    {Cmd::ShowPersonalBand, "Показывать панель персональных сообщений", nullptr, nullptr,
     ShowPersonalBand, Main, kCheckable},
    {Cmd::RequestNews, "Запросить последние новости...", "mail-send-receive", nullptr, RequestNews,
     Main},
};

// Count_ is the last enumerator, so its value equals the number of commands; a missing or extra
// row stops the build.
static_assert(std::size(kCommands) == static_cast<size_t>(Cmd::Count_), "a command without a row");
// Together with the size check, this guarantees that kCommands[i] is the row of Cmd i, which
// Command relies on.
static_assert(RowsAtTheirIds(kCommands), "the rows must follow the order of Cmd");

// The few commands that do something else for one kind of active child.
struct Override {
    Cmd command;
    ChildKind active;
    Handler handler;
};
// The first matching entry wins and bypasses the scope check. Example: NewButton with a selection
// window active runs NewSelection instead of NewOrder, and Open then presets the selection filter.
constexpr Override kOverrides[] = {
    {Cmd::NewSelection, ChildKind::Registry, NewSelectionFromRegistry},
    {Cmd::NewButton, ChildKind::Selection, NewSelection},
    {Cmd::Open, ChildKind::Selection, OpenSelections},
};

// Example: a Document-scoped command such as Save returns false with the registry window active,
// so it routes to Nothing and is disabled.
bool InScope(Scope scope, ChildKind active) {
    switch (scope) {
        case Main:
            return true;
        case AnyChild:
            return active != ChildKind::None;
        case Document:
            return active == ChildKind::Order || active == ChildKind::Selection;
        case Order:
            return active == ChildKind::Order;
        case Registry:
            return active == ChildKind::Registry;
    }
    // Reached only by a Scope value outside the listed enumerators.
    return false;
}

}  // namespace

// Indexing is unchecked; the precondition is that c lies below Cmd::Count_.
const CommandRow& Command(Cmd c) { return kCommands[static_cast<size_t>(c)]; }

std::span<const CommandRow> AllCommands() { return kCommands; }

// Example: Close with no child active gets AnyChild scope and routes to Nothing; with an order
// window active it routes to CloseActive.
Handler Route(Cmd c, ChildKind active) {
    for (const Override& o : kOverrides)
        if (o.command == c && o.active == active) return o.handler;
    const CommandRow& row = Command(c);
    return InScope(row.scope, active) ? row.handler : Nothing;
}

}  // namespace dvk
