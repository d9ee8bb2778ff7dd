#pragma once

#include "store/RecordSort.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Production;
class Scene;

// What a scene row shows that the scene record itself does not hold: whether shots cover the scene,
// the text of its first script part and the day that last fully credited it. These need the
// database, so they are read for every row at once (one statement per kind) when the list fills or
// is refreshed, never while the table paints.
struct SceneRowValues {
    bool hasShots = false;
    QString firstPartText;
    QString shootDayCredited;
};

// The scene tables of the production window over the document's list of scenes: one column per
// identifier below, read-only. The same model serves the two current tables, the previous versions
// and the wish list; the list on show decides the colours: the current scenes by their state, every
// previous version red, every wish-list scene cyan.
//
// The model does not own the list; the document fills and empties it and calls reload() (or
// refreshScenes() when only the values may have changed) afterwards.
class SceneListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Scenes = QList<std::shared_ptr<Scene>>;

    // The column identifier of a header section, for the header's click.
    static constexpr int IdentifierRole = Qt::UserRole + 1;

    SceneListModel(const Scenes& scenes, QObject* parent = nullptr);

    static const QStringList& columnIdentifiers();
    static int columnOf(const QString& identifier) { return int(columnIdentifiers().indexOf(identifier)); }

    void setProduction(Production* production) { m_production = production; }
    // 0 none, 1 current scenes, 2 previous versions, 3 wish list.
    void setListKind(int kind) { m_listKind = kind; }
    int listKind() const { return m_listKind; }

    // Reads the row values of every scene of the list again and resets the tables.
    void reload();
    // Resets the tables after the list was reordered; the row values stay as they were read.
    void reorder();
    // Reads the row values again and redraws every row, keeping the selections.
    void refreshScenes();
    // Reads the values again and redraws the one row of that scene (nothing when it is not listed).
    void refreshRow(qint64 sceneID);

    // The row of the scene with that key, or -1.
    int rowOfScene(qint64 sceneID) const;
    std::shared_ptr<Scene> sceneAt(int row) const;
    bool hasShots(qint64 sceneID) const { return m_rowValues.value(sceneID).hasShots; }
    const SceneRowValues rowValues(qint64 sceneID) const { return m_rowValues.value(sceneID); }

    // The text of a cell and its background, as the tables show them.
    QVariant cellValue(const Scene& scene, const QString& identifier) const;
    QVariant cellBackground(const Scene& scene, const QString& identifier) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The lists are read-only: an edited value is taken and let go.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // ---- orderings of the current list ----
    // Sorts by the comparison a column identifier names ("sceneNumber" the script order,
    // "intExtDescription", "locationTitle", "scriptDay", "extension"); any other identifier leaves
    // the order as it is and answers false. Equal keys keep their order.
    static bool sortScenes(Scenes& scenes, const QString& identifier, const Production& production);
    // Location title (the location list's, without regard to case), then the sort order.
    static record::Ordering sortByLocation(const Production& production, const Scene& a, const Scene& b);
    // Extension (without regard to case), then as by location.
    static record::Ordering sortByExtensionSortOrder(const Production& production, const Scene& a,
                                                     const Scene& b);
    // Scenes with an int/ext value first; two with values by its title, then by location; two
    // without by their imported location texts, then the sort order.
    static record::Ordering sortByIntExtLocation(const Production& production, const Scene& a,
                                                 const Scene& b);

private:
    void readRowValues();

    const Scenes& m_scenes;
    Production* m_production = nullptr;
    int m_listKind = 0;
    QHash<qint64, SceneRowValues> m_rowValues;
};
