/*
 * Fills a one-column tree from a GroupNode hierarchy and stores on each item, under Qt::UserRole,
 * the filter text for the chooser's grid. GroupFilter reads that text back for a given item.
 */
#include "ui/group_tree.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace dvk {
namespace {

constexpr int kFilterRole = Qt::UserRole;

void AddNodes(QTreeWidgetItem& parent, const std::vector<GroupNode>& nodes) {
    for (const auto& node : nodes) {
        auto* item = new QTreeWidgetItem(&parent, {QString::fromUtf8(node.Caption)});
        // A leaf filters its exact group, and a node with children covers its number up to the
        // next hundred: Group 300 gives "Group >= 300 and Group < 400".
        const QString filter =
            node.Children.empty()
                ? QString("Group=%1").arg(node.Group)
                : QString("Group >= %1 and Group < %2").arg(node.Group).arg(node.Group + 100);
        item->setData(0, kFilterRole, filter);
        AddNodes(*item, node.Children);
    }
}

}  // namespace

QTreeWidgetItem* FillGroupTree(QTreeWidget& tree, const QString& topCaption,
                               const std::vector<GroupNode>& nodes) {
    tree.clear();
    tree.setColumnCount(1);
    tree.header()->hide();
    auto* top = new QTreeWidgetItem(&tree, {topCaption});
    // The empty string on the top node stands for no filter.
    top->setData(0, kFilterRole, QString());
    AddNodes(*top, nodes);
    tree.expandAll();
    return top;
}

QString GroupFilter(const QTreeWidgetItem* item) {
    return item ? item->data(0, kFilterRole).toString() : QString();
}

}  // namespace dvk
