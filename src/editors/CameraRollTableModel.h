#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class CameraRoll;
class Production;

// A list of camera rolls shown by column identifier: "rollNumber", "cameraType", "stock" and
// "processing". The rows are read from the list the source answers each time the model is reset.
// Cells named editable hand the typed value to the edit handler, which writes it (or refuses it)
// and answers whether it was taken.
class CameraRollTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Source = std::function<QList<std::shared_ptr<CameraRoll>>()>;
    using EditHandler = std::function<bool(const std::shared_ptr<CameraRoll>& roll, const QString& column,
                                           const QString& value)>;

    CameraRollTableModel(Production* production, QStringList columns, Source source,
                         QObject* parent = nullptr);

    void setEditableColumns(const QStringList& columns) { m_editable = columns; }
    void setEditHandler(EditHandler handler) { m_edit = std::move(handler); }
    // Reads the rows again.
    void reload();
    // Leaves the rows empty (the window closed).
    void detach();

    const QStringList& columns() const { return m_columns; }
    int columnForId(const QString& identifier) const
    {
        return static_cast<int>(m_columns.indexOf(identifier));
    }
    std::shared_ptr<CameraRoll> rollAt(int row) const;
    int rowOf(const std::shared_ptr<CameraRoll>& roll) const
    {
        return static_cast<int>(m_rolls.indexOf(roll));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cellText(const CameraRoll& roll, const QString& column) const;

    Production* m_production = nullptr;
    QStringList m_columns;
    QStringList m_editable;
    Source m_source;
    EditHandler m_edit;
    QList<std::shared_ptr<CameraRoll>> m_rolls;
};

// The stock column's editor: a combo box of the film stock types, a typed text allowed.
class FilmStockDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    FilmStockDelegate(Production* production, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Production* m_production = nullptr;
};
