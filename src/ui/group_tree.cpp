#include "ui/group_tree.h"

#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialog_buttons.h"

namespace dvk {
namespace {

constexpr int kFilterRole = Qt::UserRole;

void AddNodes(QTreeWidgetItem& parent, const std::vector<GroupNode>& nodes) {
    for (const auto& node : nodes) {
        auto* item = new QTreeWidgetItem(&parent, {QString::fromUtf8(node.Caption)});
        const QString filter =
            node.Children.empty()
                ? QString("Group=%1").arg(node.Group)
                : QString("Group >= %1 and Group < %2").arg(node.Group).arg(node.Group + 100);
        item->setData(0, kFilterRole, filter);
        AddNodes(*item, node.Children);
    }
}

// The room the widest caption needs below item, its branch indentation included.
int CaptionWidth(const QTreeWidgetItem& item, const QFontMetrics& metrics, int indentation,
                 int depth) {
    int widest = depth * indentation + metrics.horizontalAdvance(item.text(0));
    for (int i = 0; i < item.childCount(); ++i)
        widest = std::max(widest, CaptionWidth(*item.child(i), metrics, indentation, depth + 1));
    return widest;
}

}  // namespace

QTreeWidgetItem* FillGroupTree(QTreeWidget& tree, const QString& topCaption,
                               const std::vector<GroupNode>& nodes) {
    tree.clear();
    tree.setColumnCount(1);
    tree.header()->hide();
    auto* top = new QTreeWidgetItem(&tree, {topCaption});
    top->setData(0, kFilterRole, QString());
    AddNodes(*top, nodes);
    tree.setIndentation(16);
    tree.expandAll();
    // Wide enough for every caption: a cut group name is a guess for the user.
    const int text = CaptionWidth(*top, tree.fontMetrics(), tree.indentation(), 1);
    tree.setMinimumWidth(text + 2 * tree.frameWidth() +
                         tree.verticalScrollBar()->sizeHint().width() + 8);
    return top;
}

void LayOutTreeChooser(QDialog& dialog, QTreeWidget& tree, QWidget* beside) {
    auto* splitter = new QSplitter;
    splitter->addWidget(&tree);
    splitter->addWidget(beside);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({tree.minimumWidth(), dialog.width()});
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(splitter, 1);
    layout->addWidget(OkCancelButtons(dialog));
}

QString GroupFilter(const QTreeWidgetItem* item) {
    return item ? item->data(0, kFilterRole).toString() : QString();
}

}  // namespace dvk
