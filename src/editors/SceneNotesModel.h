#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class SceneCharacterNote;

// The department notes of a scene as the scene window's notes tab lists them: the character (on
// the first row of its group), the department, the items and the free notes. The character and
// department texts and the row tints are worked out when the list loads, so showing and scrolling
// reads nothing from the store. Items and notes are editable; their edits go to the window.
class SceneNotesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Character, Department, Items, Spacer, Notes, ColumnCount };
    using Edited = std::function<void(int row, Column column, const QString& text)>;

    SceneNotesModel(const QList<std::shared_ptr<SceneCharacterNote>>* rows, Edited edited,
                    QObject* parent = nullptr);

    // The list changed: the texts of each row, by the notes' characters ("<number> - <name>").
    void reload(const std::function<QString(qint64 characterID)>& characterText);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whether the row is the scene's general props note (character 0, props).
    static bool isGeneralProps(const SceneCharacterNote& note);

private:
    const QList<std::shared_ptr<SceneCharacterNote>>* m_rows;
    Edited m_edited;
    QStringList m_characterTexts;
    QStringList m_departmentTexts;
    QList<bool> m_tinted;
};
