#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// The table model of a production list window: the window answers the row count, each cell's text
// or check state and the edits, by column identifier; the model only hands them to the view.
class ListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Source {
        std::function<int()> rowCount;
        std::function<QString(int row, const QString& column)> text;
        // Answers whether the edit was taken; the model then tells the view nothing itself (the
        // window reloads).
        std::function<void(int row, const QString& column, const QVariant& value)> setValue;
        // The columns shown as check boxes (their text is "0" or "1").
        QStringList checkColumns;
        std::function<bool(const QString& column)> editable;
    };

    ListTableModel(QStringList identifiers, QStringList titles, Source source, QObject* parent = nullptr);

    const QStringList& identifiers() const { return m_identifiers; }
    const QStringList& checkColumns() const { return m_source.checkColumns; }
    int columnForId(const QString& identifier) const
    {
        return static_cast<int>(m_identifiers.indexOf(identifier));
    }
    // The rows are read again from the window.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QStringList m_identifiers;
    QStringList m_titles;
    Source m_source;
    bool m_editing = false;
};
