#pragma once
// The tree of groups beside a chooser's grid: a top node that shows every row, and under it
// the groups of the table; a node with children covers its number up to the next hundred.
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace dvk {

struct GroupNode {
    const char* Caption;
    int Group;
    std::vector<GroupNode> Children;
};

// Fills tree with the top node and the nodes under it, expanded; returns the top node.
QTreeWidgetItem* FillGroupTree(QTreeWidget& tree, const QString& topCaption,
                               const std::vector<GroupNode>& nodes);
// The filter text of a node: "Group=%s" for a leaf, "Group >= %d and Group < %d" for a node
// with children, "" for the top node (no filter).
QString GroupFilter(const QTreeWidgetItem* item);

}  // namespace dvk
