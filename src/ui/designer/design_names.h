#pragma once
// The designer's list of the names a template can use (reports/report_names.h): record
// sources, the provider's variables by group, its functions and the engine's own names, each
// with its meaning. A filter field narrows the list to the names or meanings holding its text.
// Enter or a double click on a name asks for its insertion: a variable as "[_ORDER_NO]", a
// function call with its argument template, a record source as its bare name. Enter in the
// filter inserts the first name shown; the Down key goes from the filter into the list.
#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace dvk {

class DesignNames : public QWidget {
    Q_OBJECT
public:
    explicit DesignNames(QWidget* parent = nullptr);

    QLineEdit* Filter() const { return filter_; }
    QTreeWidget* Tree() const { return tree_; }

signals:
    void InsertRequested(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ApplyFilter(const QString& text);
    QTreeWidgetItem* FirstShownName() const;
    void Insert(QTreeWidgetItem* item);

    QLineEdit* filter_;
    QTreeWidget* tree_;
};

}  // namespace dvk
