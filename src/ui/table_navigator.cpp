/*
 * Builds the navigator bar of a maintenance grid. Each requested NavStep becomes a toolbar action
 * whose icon and hint come from the kLooks row at the step's enum value, and whose trigger runs
 * the step on the TableGrid through Run. Insert, Edit, Post and Cancel are disabled when the grid
 * is not writable, while moves and Refresh stay enabled. GridPanel stacks the read-only note, the
 * bar and the grid in one widget.
 */
#include "ui/table_navigator.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <iterator>

#include "app/icons.h"
#include "ui/table_grid.h"

namespace dvk {
namespace {

// Icon and hint of each step, in the order of NavStep.
struct StepLook {
    const char* icon;
    const char* hint;
};
// The rows are indexed by the NavStep value, so they must stay in the enum's order. The
// static_assert below catches a missing row but not two swapped rows.
constexpr StepLook kLooks[] = {
    {"go-first", "Первая"},
    {"go-up", "Предыдущая страница"},
    {"go-previous", "Предыдущая"},
    {"go-next", "Следующая"},
    {"go-down", "Следующая страница"},
    {"go-last", "Последняя"},
    {"list-add", "Новая"},
    {"accessories-text-editor", "Редактировать"},
    {"emblem-default", "Записать изменения"},
    {"process-stop", "Отказаться от изменений"},
    {"view-refresh", "Обновить экран"},
};
// Refresh is the last enumerator, so its value plus one is the number of steps. A new step added
// without a row here fails to compile.
static_assert(std::size(kLooks) == static_cast<size_t>(NavStep::Refresh) + 1,
              "a step without look");

const StepLook& LookOf(NavStep step) { return kLooks[static_cast<size_t>(step)]; }

void Run(TableGrid& grid, NavStep step) {
    switch (step) {
        case NavStep::First:
            grid.MoveTo(0);
            break;
        case NavStep::PriorPage:
            // One page back moves by the negative of PageRows(). For example, with 20 rows per
            // page the cursor goes from row 45 to row 25.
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
            // On an empty grid this passes -1, and the result is left to MoveTo's clamping.
            grid.MoveTo(grid.rowCount() - 1);
            break;
        case NavStep::Insert:
            grid.InsertRow();
            break;
        case NavStep::Edit:
            grid.EditCurrent();
            break;
        // PostRow's result is not needed here, unlike in Refresh below.
        case NavStep::Post:
            grid.PostRow();
            break;
        case NavStep::Cancel:
            grid.CancelRow();
            break;
        case NavStep::Refresh:
            // Pending edits are posted first, and the rows are read again only if posting
            // succeeded. This matters because Fill drops a new row that has not been written, so a
            // refused post leaves the grid as it was.
            if (grid.PostRow()) grid.Fill();
            break;
    }
    // Focus goes back to the grid after every step, so keyboard navigation continues there.
    grid.setFocus();
}

// These are the steps that change data, and so the ones disabled on a read-only grid.
bool Edits(NavStep step) {
    return step == NavStep::Insert || step == NavStep::Edit || step == NavStep::Post ||
           step == NavStep::Cancel;
}

}  // namespace

QString NavHint(NavStep step) { return LookOf(step).hint; }

QToolBar* MakeNavigator(TableGrid& grid, std::initializer_list<NavStep> steps) {
    auto* bar = new QToolBar;
    bar->setIconSize(QSize(18, 18));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const NavStep step : steps) {
        const QString hint = NavHint(step);
        QAction* action = bar->addAction(ThemeIcon(LookOf(step).icon, hint), hint);
        // The name is "Nav" plus the enum's integer value, for example "Nav8" for Post. An action
        // can be found by this name whichever steps a dialog chose.
        action->setObjectName(QString("Nav%1").arg(static_cast<int>(step)));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setEnabled(grid.Writable() || !Edits(step));
        // The grid is the connection's context, so the connection ends when the grid is destroyed.
        // The lambda holds the grid by reference and copies the step.
        QObject::connect(action, &QAction::triggered, &grid, [&grid, step] { Run(grid, step); });
    }
    return bar;
}

// The panel owns the note and the bar through its layout, and adding the grid to the layout
// reparents the grid into the panel.
QWidget* GridPanel(TableGrid& grid, std::initializer_list<NavStep> steps) {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    if (!grid.Writable()) {
        auto* note = new QLabel(QString::fromStdString(grid.WhyReadOnly()));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addWidget(MakeNavigator(grid, steps));
    layout->addWidget(&grid);
    return panel;
}

}  // namespace dvk
