#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Production;
class ScriptRevision;

// The revision table of the script revisions window: one row per script revision of the
// production, oldest first, with the columns "description", "revisionDate" and "importDate"; the
// first two are editable. The dates show as the locale's short date, "" for none.
//
// The rows are the store's permanent list, taken when the model is made and at each reload();
// painting reads the records in memory and never the store. An edited cell goes to the edit
// handler, which validates and stores it (the window's alerts are its business).
class ScriptRevisionListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Revisions = QList<std::shared_ptr<ScriptRevision>>;
    // Answers whether the value was taken.
    using EditHandler = std::function<bool(int row, const QString& identifier, const QString& value)>;

    explicit ScriptRevisionListModel(Production* production, QObject* parent = nullptr);
    ~ScriptRevisionListModel() override;

    static const QStringList& columnIdentifiers();
    static int columnOf(const QString& identifier) { return int(columnIdentifiers().indexOf(identifier)); }

    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    // Takes the production's revisions again and resets the table; a null production leaves it
    // empty.
    void setProduction(Production* production);
    void reload();
    // Redraws the cells of the row.
    void refreshRow(int row);

    std::shared_ptr<ScriptRevision> revisionAt(int row) const;
    // A stored "MM/dd/yyyy" text in the locale's short date style; "" when empty or unreadable.
    static QString displayDate(const QString& stored);
    // The text of a cell as the table shows it.
    QString cellText(const ScriptRevision& revision, const QString& identifier) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Production* m_production = nullptr;
    Revisions m_revisions;
    EditHandler m_editHandler;
};
