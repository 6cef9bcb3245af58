#pragma once
// TextGridModel: rows of texts under column titles, read-only, for the choosers' grids. A
// model (not painted text) so that screen readers and accessibility-based tests read every
// cell. Each row may carry a key (the stored ID it shows) that is not a column.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace dvk {

class TextGridModel final : public QAbstractTableModel {
public:
    explicit TextGridModel(QStringList titles, QObject* parent = nullptr);

    // Columns of numbers, shown right-aligned.
    void SetRightAligned(QList<int> columns) { rightAligned_ = std::move(columns); }
    // Replaces every row; keys is empty or holds one key per row.
    void SetRows(std::vector<QStringList> rows, QStringList keys = {});

    // The key of a row ("" when out of range or keyless); the first row of a key, or -1.
    QString Key(int row) const;
    int RowOfKey(const QString& key) const;
    // The first row whose cell in column starts with prefix, ignoring letter case (Cyrillic
    // too), or -1. An empty prefix matches the first row.
    int FindPrefix(int column, const QString& prefix) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList titles_;
    std::vector<QStringList> rows_;
    QStringList keys_;
    QList<int> rightAligned_;
};

}  // namespace dvk
