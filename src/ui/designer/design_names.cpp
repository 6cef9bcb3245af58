/*
 * Shows the report's insertable names in a two-column tree of groups and lets the user filter it
 * by text, emitting the chosen name's insert text. Activating an item emits InsertRequested with
 * the text stored on it. Enter in the filter does the same for the first name still shown, and
 * Down moves into the tree at that name.
 */
#include "ui/designer/design_names.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "reports/report_names.h"

namespace dvk {
namespace {

// The item role that stores the text a name inserts, which can differ from the name displayed.
constexpr int kInsertRole = Qt::UserRole;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

DesignNames::DesignNames(QWidget* parent)
    : QWidget(parent), filter_(new QLineEdit), tree_(new QTreeWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel("&Поиск имени:");
    label->setBuddy(filter_);
    filter_->setObjectName("filter");
    filter_->setClearButtonEnabled(true);
    // The filter is watched so that Enter and Down are handled before the line edit gets them.
    filter_->installEventFilter(this);
    layout->addWidget(label);
    layout->addWidget(filter_);
    tree_->setObjectName("names");
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({"Имя", "Описание"});
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->setAccessibleName("Имена отчёта");
    layout->addWidget(tree_);
    Fill();
    connect(filter_, &QLineEdit::textChanged, this, &DesignNames::ApplyFilter);
    connect(tree_, &QTreeWidget::itemActivated, this, &DesignNames::Insert);
}

void DesignNames::Fill() {
    for (const ReportNameGroup& group : ReportNameGroups()) {
        auto* top = new QTreeWidgetItem(tree_, {Q(group.Title)});
        // Group rows span both columns and carry no insert text, which is how Insert tells them
        // apart.
        top->setFirstColumnSpanned(true);
        for (const ReportName& name : group.Names) {
            auto* item = new QTreeWidgetItem(top, {Q(name.Name), Q(name.Description)});
            item->setData(0, kInsertRole, Q(name.Insert));
            item->setToolTip(0, Q(name.Description));
            item->setToolTip(1, Q(name.Description));
        }
    }
}

void DesignNames::ApplyFilter(const QString& text) {
    const QString needle = text.trimmed();
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        bool any = false;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            // A name matches when the trimmed filter occurs in its name or its description,
            // ignoring case. An empty filter shows every name.
            const bool shown = needle.isEmpty() ||
                               item->text(0).contains(needle, Qt::CaseInsensitive) ||
                               item->text(1).contains(needle, Qt::CaseInsensitive);
            item->setHidden(!shown);
            any = any || shown;
        }
        group->setHidden(!any);
        // A group with no match is hidden. Groups open only while a filter is typed, so clearing
        // the filter collapses them.
        group->setExpanded(any && !needle.isEmpty());
    }
}

QTreeWidgetItem* DesignNames::FirstShownName() const {
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tree_->topLevelItem(g);
        if (group->isHidden()) continue;
        for (int i = 0; i < group->childCount(); ++i)
            if (!group->child(i)->isHidden()) return group->child(i);
    }
    return nullptr;
}

void DesignNames::Insert(QTreeWidgetItem* item) {
    // Enter on a filter with no match passes null here as well, and nothing is emitted.
    if (!item || !item->parent()) return;  // a group only opens and closes
    emit InsertRequested(item->data(0, kInsertRole).toString());
}

bool DesignNames::eventFilter(QObject* watched, QEvent* event) {
    if (watched != filter_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Insert(FirstShownName());
        return true;
    }
    if (key == Qt::Key_Down) {
        if (QTreeWidgetItem* first = FirstShownName()) {
            // The first match's group may be collapsed when the filter is empty, so it is opened
            // before that item becomes current.
            first->parent()->setExpanded(true);
            tree_->setCurrentItem(first);
        }
        tree_->setFocus();
        // Returning true consumes the key, so the line edit never handles it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dvk
