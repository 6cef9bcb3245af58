#pragma once
// AppServices: the windows and dialogs the main window can open, registered by the layers that
// provide them. A command whose service is not registered is shown disabled with the hint that
// it is not available yet; nothing pretends to run it.
#include <QString>
#include <functional>

class QWidget;

namespace dvk {

class ChildWindow;
class NewsService;

struct AppServices {
    // Child windows; each returns the new window (its widget not yet shown) or nullptr after
    // showing why it could not be created. A new order or selection window queues its own
    // properties action.
    std::function<ChildWindow*()> newOrder;
    std::function<ChildWindow*(const QString& file)> openOrder;
    std::function<ChildWindow*(ChildWindow* registrySource)> newSelection;
    std::function<ChildWindow*(const QString& file)> openSelection;
    std::function<ChildWindow*()> newRegistry;

    // Dialogs; those that edit settings return whether they were confirmed.
    std::function<bool(QWidget* parent, const QString& title)> currencyDialog;
    std::function<bool(QWidget* parent)> firmInfoDialog;
    std::function<bool(QWidget* parent)> optionsDialog;
    std::function<bool(QWidget* parent)> ftpDialog;
    std::function<void(QWidget* parent)> priceGroupDialog;
    std::function<void(QWidget* parent)> partsCatalogDialog;
    std::function<void(QWidget* parent)> aboutDialog;
    std::function<void(QWidget* parent)> presentation;
    std::function<void(QWidget* parent)> reportDesigner;

    NewsService* news = nullptr;  // not owned
};

}  // namespace dvk
