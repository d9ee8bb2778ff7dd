/*
 * Lays a borrowed list of notes out as table columns for a view. The list belongs to the caller,
 * so the model keeps only a pointer and has to be told through reload() when the contents change.
 * Until then rowCount() already follows the list, while the cached character texts, department
 * texts and tints still describe the old rows. Items and notes are read straight from the note
 * objects. An edit is handed to the callback instead of being stored, and shows once the owner has
 * changed the note and reloaded.
 */
#include "editors/SceneNotesModel.h"

#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "platform/core/LocalizedStrings.h"

#include <QColor>

SceneNotesModel::SceneNotesModel(const QList<std::shared_ptr<SceneCharacterNote>>* rows, Edited edited,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows), m_edited(std::move(edited))
{
}

bool SceneNotesModel::isGeneralProps(const SceneCharacterNote& note)
{
    // Departments count from 1 in the order of the table in reload(), so 4 is props.
    return note.characterID() == 0 && note.departmentID() == 4;
}

void SceneNotesModel::reload(const std::function<QString(qint64 characterID)>& characterText)
{
    beginResetModel();
    m_characterTexts.clear();
    m_departmentTexts.clear();
    m_tinted.clear();
    static const char* departments[] = {"WARDROBE", "HAIR", "MAKEUP", "PROPS"};
    const qsizetype count = m_rows ? m_rows->size() : 0;
    // Tints count in fours from row 1: rows 1 to 4 give 0 and stay white, rows 5 to 8 give 1 and
    // are tinted. The bands match the characters only with four notes per character after a single
    // leading row.
    for (qsizetype row = 0; row < count; ++row) {
        const SceneCharacterNote& note = *m_rows->at(row);
        const bool props = isGeneralProps(note);
        // A name is looked up only where the character differs from the row above, so the list
        // must be sorted by character: for characters 7, 7, 9 the callback runs for rows 0 and 2.
        // With an empty callback the names stay blank.
        QString character;
        if (props)
            character = LocalizedStrings::text("GENERALSCENEPROPS");
        else if (row == 0 || m_rows->at(row - 1)->characterID() != note.characterID())
            character = characterText ? characterText(note.characterID()) : QString();
        m_characterTexts << character;
        const qint64 department = note.departmentID();
        // Department 3 reads departments[2], MAKEUP. A value outside 1 to 4 gives a blank text
        // rather than an index beyond the array.
        m_departmentTexts << (row == 0 || department < 1 || department > 4
                                  ? QString()
                                  : LocalizedStrings::text(departments[department - 1]));
        // The props row, and the four rows of every second character, are tinted; a first row that
        // is no props note stays white.
        m_tinted << (props || (row > 0 && ((row - 1) / 4) % 2 == 1));
    }
    endResetModel();
}

int SceneNotesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int SceneNotesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SceneNotesModel::data(const QModelIndex& index, int role) const
{
    // The second bound covers a list that has grown since the last reload(), when the cached texts
    // are shorter than the row count.
    if (!index.isValid() || index.row() >= rowCount() || index.row() >= m_tinted.size())
        return {};
    const int row = index.row();
    if (role == Qt::BackgroundRole)
        return m_tinted.at(row) ? QColor(243, 246, 250) : QColor(Qt::white);
    // A row grows with its longest text; every cell reads from the row's top.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const SceneCharacterNote& note = *m_rows->at(row);
    switch (index.column()) {
    case Character:
        return m_characterTexts.at(row);
    case Department:
        return m_departmentTexts.at(row);
    case Items:
        return note.itemsNotes().value_or(QString());
    case Notes:
        return note.generalNotes().value_or(QString());
    default:
        return {};
    }
}

QVariant SceneNotesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Character:
        return LocalizedStrings::text("CHARACTER");
    case Department:
        return LocalizedStrings::text("DEPARTMENT");
    case Items:
        return LocalizedStrings::text("ITEMS");
    case Notes:
        return LocalizedStrings::text("NOTES");
    default:
        return QString();
    }
}

Qt::ItemFlags SceneNotesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && (index.column() == Items || index.column() == Notes) && m_edited)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SceneNotesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_edited ||
        (index.column() != Items && index.column() != Notes))
        return false;
    // No dataChanged is sent from here, since the callback is expected to end in a reload() that
    // resets the whole model.
    m_edited(index.row(), Column(index.column()), value.toString());
    return true;
}
