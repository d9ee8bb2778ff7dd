/*
 * Shows a production's script revisions as a flat Qt table and passes edits on to a handler. The
 * rows are a list held by the model and taken afresh on reload, so a revision added later appears
 * only then. The identifiers in columnIdentifiers tie the columns together: cell texts, headers
 * and edits are all found through their order. The model changes no record itself; after the
 * handler accepts a value, the row is announced as changed and read again.
 */
#include "script/ScriptRevisionListModel.h"

#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QLocale>

ScriptRevisionListModel::ScriptRevisionListModel(Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_production(production)
{
    if (m_production)
        m_revisions = m_production->scriptRevisions();
}

ScriptRevisionListModel::~ScriptRevisionListModel() = default;

const QStringList& ScriptRevisionListModel::columnIdentifiers()
{
    // The order here is the column order. The header keys follow it, and flags and setData take
    // columns 0 and 1 as the editable ones, so a new or moved column has to be fitted in there
    // too.
    static const QStringList identifiers = {QStringLiteral("description"), QStringLiteral("revisionDate"),
                                            QStringLiteral("importDate")};
    return identifiers;
}

void ScriptRevisionListModel::setProduction(Production* production)
{
    m_production = production;
    reload();
}

void ScriptRevisionListModel::reload()
{
    // The list is swapped between the two reset calls so that views give up indexes into the old
    // rows.
    beginResetModel();
    m_revisions = m_production ? m_production->scriptRevisions() : Revisions();
    endResetModel();
}

void ScriptRevisionListModel::refreshRow(int row)
{
    if (row >= 0 && row < m_revisions.size())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

std::shared_ptr<ScriptRevision> ScriptRevisionListModel::revisionAt(int row) const
{
    return row >= 0 && row < m_revisions.size() ? m_revisions.at(row) : nullptr;
}

QString ScriptRevisionListModel::displayDate(const QString& stored)
{
    // QLocale() takes the default locale at each call, so the text follows a later change of that
    // default.
    const QDateTime date = Utilities::dateFromString(stored);
    return date.isValid() ? QLocale().toString(date.date(), QLocale::ShortFormat) : QString();
}

QString ScriptRevisionListModel::cellText(const ScriptRevision& revision, const QString& identifier) const
{
    if (identifier == QLatin1String("description"))
        return revision.description().value_or(QString());
    if (identifier == QLatin1String("revisionDate"))
        return displayDate(revision.revisionDate().value_or(QString()));
    if (identifier == QLatin1String("importDate"))
        return displayDate(revision.importDate().value_or(QString()));
    return QString();
}

int ScriptRevisionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_revisions.size());
}

int ScriptRevisionListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant ScriptRevisionListModel::data(const QModelIndex& index, int role) const
{
    // Must come before the lookups below, since at() requires a row and column in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // Both roles give the same text, so an editor opens with the date in the locale's short form,
    // not the stored form.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const auto& revision = m_revisions.at(index.row());
    return revision ? cellText(*revision, columnIdentifiers().at(index.column())) : QString();
}

QVariant ScriptRevisionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnIdentifiers().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The section was checked against columnIdentifiers, not against this array, so it needs one
    // key per identifier in the same order.
    static const char* const keys[] = {"REVISIONDESCRIPTION", "REVISIONDATE", "REVISIONIMPORTDATE"};
    return LocalizedStrings::text(keys[section]);
}

Qt::ItemFlags ScriptRevisionListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < 2)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ScriptRevisionListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The column is tested again because setData can be called without asking flags first. Without
    // a handler nothing could store the value, so the edit is refused.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() >= 2 ||
        !m_editHandler)
        return false;
    if (!m_editHandler(index.row(), columnIdentifiers().at(index.column()), value.toString()))
        return false;
    refreshRow(index.row());
    return true;
}
