#pragma once
// Helpers for the tests of the choosers: rows of ID, Group and Name added to a fixture
// catalog's table, the texts of a grid's column, a tree node by caption, and typing any text
// (QTest's own typing knows Latin letters only; a Russian keyboard sends Cyrillic text).
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <initializer_list>
#include <string>

#include "support/fixture_catalog.h"

namespace dvk::test {

struct GroupedRow {
    const char* id;
    int group;
    const char* name;
};

inline void AddGroupedRows(FixtureCatalog& fixture, const char* table,
                           std::initializer_list<GroupedRow> rows) {
    for (const auto& r : rows)
        fixture.Add(table, {{"ID", FieldValue(std::string(r.id))},
                            {"Group", FieldValue(int64_t{r.group})},
                            {"Name", FieldValue(std::string(r.name))}});
}

inline QStringList GridColumn(const QAbstractItemView& grid, int column) {
    QStringList out;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        out << grid.model()->index(row, column).data().toString();
    return out;
}

inline QTreeWidgetItem* TreeNode(QTreeWidget& tree, const QString& caption) {
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

}  // namespace dvk::test
