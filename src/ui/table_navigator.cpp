#include "ui/table_navigator.h"

#include <QAction>
#include <QToolBar>

#include "app/icons.h"
#include "ui/table_grid.h"

namespace dvk {
namespace {

const char* IconOf(NavStep step) {
    switch (step) {
        case NavStep::First:
            return "go-first";
        case NavStep::PriorPage:
            return "go-up";
        case NavStep::Prior:
            return "go-previous";
        case NavStep::Next:
            return "go-next";
        case NavStep::NextPage:
            return "go-down";
        case NavStep::Last:
            return "go-last";
        case NavStep::Insert:
            return "list-add";
        case NavStep::Edit:
            return "accessories-text-editor";
        case NavStep::Post:
            return "emblem-default";
        case NavStep::Cancel:
            return "process-stop";
        case NavStep::Refresh:
            return "view-refresh";
    }
    return nullptr;
}

void Run(TableGrid& grid, NavStep step) {
    switch (step) {
        case NavStep::First:
            grid.MoveTo(0);
            break;
        case NavStep::PriorPage:
            grid.MoveBy(-grid.PageRows());
            break;
        case NavStep::Prior:
            grid.MoveBy(-1);
            break;
        case NavStep::Next:
            grid.MoveBy(1);
            break;
        case NavStep::NextPage:
            grid.MoveBy(grid.PageRows());
            break;
        case NavStep::Last:
            grid.MoveTo(grid.rowCount() - 1);
            break;
        case NavStep::Insert:
            grid.InsertRow();
            break;
        case NavStep::Edit:
            grid.EditCurrent();
            break;
        case NavStep::Post:
            grid.PostRow();
            break;
        case NavStep::Cancel:
            grid.CancelRow();
            break;
        case NavStep::Refresh:
            if (grid.PostRow()) grid.Fill();
            break;
    }
    grid.setFocus();
}

bool Edits(NavStep step) {
    return step == NavStep::Insert || step == NavStep::Edit || step == NavStep::Post ||
           step == NavStep::Cancel;
}

}  // namespace

QToolBar* MakeNavigator(TableGrid& grid, std::initializer_list<NavButton> buttons) {
    auto* bar = new QToolBar;
    bar->setIconSize(QSize(18, 18));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const NavButton& button : buttons) {
        QAction* action = bar->addAction(ThemeIcon(IconOf(button.step), button.hint), button.hint);
        action->setObjectName(QString("Nav%1").arg(static_cast<int>(button.step)));
        action->setToolTip(button.hint);
        action->setStatusTip(button.hint);
        action->setEnabled(grid.Writable() || !Edits(button.step));
        QObject::connect(action, &QAction::triggered, &grid,
                         [&grid, step = button.step] { Run(grid, step); });
    }
    return bar;
}

}  // namespace dvk
