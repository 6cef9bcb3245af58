#pragma once
// ChildWindow: what the main window needs of the windows it hosts (order, selection and
// registry windows). The widget is put into the main window's client area; the main window
// routes its commands to the active one by Kind and asks it to update the command bars.
// A child that may not close (unsaved changes the user kept) ignores its close event.
#include <QList>
#include <QString>

#include "app/commands.h"

class QMenu;
class QWidget;

namespace dvk {

class TMainForm;

class ChildWindow {
public:
    virtual ~ChildWindow() = default;

    virtual ChildKind Kind() const = 0;
    virtual QWidget* Widget() = 0;

    // Order and selection windows. The name the save dialog offers: the file's name when the
    // document was saved before, else the document's own suggestion (an order offers its
    // number, which the main window turns into a safe file name).
    virtual bool WasSaved() const { return false; }
    virtual QString FileName() const { return {}; }
    virtual QString SuggestedFileName() const { return {}; }
    // Saves under the name; false (after showing why) when it was not saved.
    virtual bool SaveToFile(const QString& /*file*/) { return false; }

    // The commands the routing table gives to the child (Handler::Child).
    virtual void RunCommand(Cmd /*command*/) {}
    // Enables the commands of the child's band on activation (TMainForm::Action).
    virtual void UpdateMenuItems(TMainForm& /*main*/) {}
    // Menus merged into the main menu between "Файл" and "Установки" while active.
    virtual QList<QMenu*> Menus() { return {}; }
    // The drop-down of the print button (a selection window offers its reports).
    virtual void FillPrintPopup(QMenu& /*menu*/) {}
    // Registry window: whether orders are marked in its grid.
    virtual bool HasMarkedOrders() const { return false; }
};

}  // namespace dvk
