#include "app/commands.h"

namespace dvk {
namespace {

// Commands whose handler does not depend on the active child.
Handler FixedHandler(Cmd c) {
    switch (c) {
        case Cmd::Registry: return Handler::RegistryWindow;
        case Cmd::NewOrder: return Handler::NewOrder;
        case Cmd::SaveAll: return Handler::SaveAll;
        case Cmd::CloseAll: return Handler::CloseAll;
        case Cmd::PrinterSetup: return Handler::PrinterSetup;
        case Cmd::ReportDesigner: return Handler::ReportDesigner;
        case Cmd::Exit: return Handler::Exit;
        case Cmd::OpenOrders: return Handler::OpenOrders;
        case Cmd::OpenSelections: return Handler::OpenSelections;
        case Cmd::Currency: return Handler::QueueCurrencyDialog;
        case Cmd::FirmInfo: return Handler::FirmInfo;
        case Cmd::Options: return Handler::Options;
        case Cmd::FtpSetup: return Handler::FtpSetup;
        case Cmd::PartsCatalog: return Handler::PartsCatalog;
        case Cmd::PriceGroups: return Handler::PriceGroups;
        case Cmd::Cascade: return Handler::Cascade;
        case Cmd::Tile: return Handler::Tile;
        case Cmd::ArrangeIcons: return Handler::ArrangeIcons;
        case Cmd::MinimizeAll: return Handler::MinimizeAll;
        case Cmd::Presentation: return Handler::QueuePresentation;
        case Cmd::DebugMode: return Handler::DebugMode;
        case Cmd::About: return Handler::About;
        case Cmd::ShowNewsPanel: return Handler::ShowNewsPanel;
        case Cmd::ShowPersonalBand: return Handler::ShowPersonalBand;
        case Cmd::RequestNews: return Handler::RequestNews;
        default: return Handler::Nothing;
    }
}

bool IsDocument(ChildKind k) { return k == ChildKind::Order || k == ChildKind::Selection; }

}  // namespace

Handler Route(Cmd c, ChildKind active) {
    const bool doc = IsDocument(active);
    switch (c) {
        case Cmd::NewSelection:
            return active == ChildKind::Registry ? Handler::NewSelectionFromRegistry
                                                 : Handler::NewSelection;
        case Cmd::NewButton:
            return active == ChildKind::Selection ? Handler::NewSelection : Handler::NewOrder;
        case Cmd::Open:
            return active == ChildKind::Selection ? Handler::OpenSelections : Handler::OpenOrders;
        case Cmd::Save: return doc ? Handler::Save : Handler::Nothing;
        case Cmd::SaveAs: return doc ? Handler::SaveAs : Handler::Nothing;
        case Cmd::Close: return active == ChildKind::None ? Handler::Nothing : Handler::CloseActive;
        case Cmd::Print:
        case Cmd::Properties:
        case Cmd::AddItem:
        case Cmd::DeleteItem: return doc ? Handler::Child : Handler::Nothing;
        case Cmd::EditItem: return active == ChildKind::Order ? Handler::Child : Handler::Nothing;
        case Cmd::RegRegister:
        case Cmd::RegOpen:
        case Cmd::RegDelete:
        case Cmd::RegArchive:
        case Cmd::NavFirst:
        case Cmd::NavPrior:
        case Cmd::NavNext:
        case Cmd::NavLast:
        case Cmd::NavEdit:
        case Cmd::NavPost:
        case Cmd::NavCancel:
        case Cmd::NavRefresh:
            return active == ChildKind::Registry ? Handler::Child : Handler::Nothing;
        default: return FixedHandler(c);
    }
}

bool IsDeveloperCommand(Cmd c) {
    return c == Cmd::ReportDesigner || c == Cmd::FtpSetup || c == Cmd::PartsCatalog;
}

std::string CommandText(Cmd c) {
    switch (c) {
        case Cmd::Registry: return "Реестр заказов...";
        case Cmd::NewOrder: return "Заказ";
        case Cmd::NewSelection: return "Выборка";
        case Cmd::NewButton: return "Новый";
        case Cmd::Open: return "&Открыть...";
        case Cmd::OpenOrders: return "Заказ";
        case Cmd::OpenSelections: return "Выборка";
        case Cmd::Save: return "Сохранить";
        case Cmd::SaveAs: return "&Сохранить как...";
        case Cmd::SaveAll: return "&Сохранить все";
        case Cmd::Close: return "&Закрыть";
        case Cmd::CloseAll: return "З&акрыть все";
        case Cmd::PrinterSetup: return "&Настройка принтера...";
        case Cmd::ReportDesigner: return "Дизайнер отчетов...";
        case Cmd::Exit: return "&Выход";
        case Cmd::Print: return "Печать";
        case Cmd::Properties: return "Реквизиты";
        case Cmd::AddItem: return "Добавить";
        case Cmd::EditItem: return "Изменить";
        case Cmd::DeleteItem: return "Удалить";
        case Cmd::RegRegister: return "Регистрация";
        case Cmd::RegOpen: return "Открыть";
        case Cmd::RegDelete: return "Удалить";
        case Cmd::RegArchive: return "В архив";
        case Cmd::NavFirst: return "Первая";
        case Cmd::NavPrior: return "Предыдущая";
        case Cmd::NavNext: return "Следующая";
        case Cmd::NavLast: return "Последняя";
        case Cmd::NavEdit: return "Редактировать";
        case Cmd::NavPost: return "Записать изменения";
        case Cmd::NavCancel: return "Отменить изменения";
        case Cmd::NavRefresh: return "Обновить данные";
        case Cmd::Currency: return "Курсы валют на";
        case Cmd::FirmInfo: return "Реквизиты фирмы...";
        case Cmd::Options: return "&Настройка параметров...";
        case Cmd::FtpSetup: return "Настройка FTP...";
        case Cmd::PartsCatalog: return "Справочник комплектующих...";
        case Cmd::PriceGroups: return "Ценовые группы...";
        case Cmd::Cascade: return "&Каскад";
        case Cmd::Tile: return "&Мозайка";
        case Cmd::ArrangeIcons: return "&Сортировать иконки";
        case Cmd::MinimizeAll: return "Минимизировать все";
        case Cmd::Presentation: return "О Нас...";
        case Cmd::DebugMode: return "Режим отладки";
        case Cmd::About: return "&О программе...";
        case Cmd::ShowNewsPanel: return "Показывать панель новостей";
        case Cmd::ShowPersonalBand: return "Показывать панель персональных сообщений";
        case Cmd::RequestNews: return "Запросить последние новости...";
        case Cmd::Count_: break;
    }
    return {};
}

}  // namespace dvk
