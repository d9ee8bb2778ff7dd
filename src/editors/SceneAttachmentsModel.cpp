/*
 * Serves a four-column table over a list of links, pairing each link with a row of stored values
 * at the same index. Setting the links rebuilds the rows inside one model reset, and painting then
 * decodes pictures lazily into those rows. Ticks go straight to the link objects, while typed text
 * first passes through the edit handler and reaches the row when the handler accepts it.
 */
#include "editors/SceneAttachmentsModel.h"

#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "queries/AttachmentRows.h"
#include "store/Production.h"

SceneAttachmentsModel::SceneAttachmentsModel(Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_production(production)
{
}

QImage SceneAttachmentsModel::drawingIcon()
{
    // Loaded on the first call and shared by later ones; a QImage copy shares its pixel data.
    static const QImage icon(QStringLiteral(":/images/DrawingIcon.png"));
    return icon;
}

void SceneAttachmentsModel::setLinks(const QList<std::shared_ptr<EntityAttachment>>& links)
{
    beginResetModel();
    m_links = links;
    m_rows.clear();
    m_rows.reserve(links.size());
    QList<qint64> keys;
    keys.reserve(links.size());
    for (const auto& link : links)
        keys.append(link->attachmentID());
    const QHash<qint64, AttachmentRow> stored =
        m_production ? AttachmentRows::forKeys(*m_production, keys) : QHash<qint64, AttachmentRow>();
    // A row is appended even when the store has no record for the link, with type 0 and empty
    // texts, because m_links and m_rows must stay the same length: data() checks an index against
    // m_rows and then uses it in m_links.
    for (const auto& link : links) {
        Row row;
        const auto found = stored.constFind(link->attachmentID());
        if (found != stored.constEnd()) {
            row.objectType = found->objectType;
            row.title = found->title;
            row.description = found->description;
            // Type 3 takes the drawing icon and leaves the thumbnail empty, so imageOf() has
            // nothing to decode for it.
            if (row.objectType == 3)
                row.image = drawingIcon();
            else
                row.thumbnail = found->thumbnail;
        }
        m_rows.append(row);
    }
    endResetModel();
}

qint64 SceneAttachmentsModel::objectType(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).objectType : 0;
}

QString SceneAttachmentsModel::title(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).title : QString();
}

QString SceneAttachmentsModel::description(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).description : QString();
}

const QImage& SceneAttachmentsModel::imageOf(const Row& row)
{
    // The image is mutable so that const reads can fill it. Bytes that do not decode leave it
    // null, which data() shows as an empty cell.
    if (row.image.isNull() && !row.thumbnail.isEmpty())
        row.image = QImage::fromData(row.thumbnail);
    return row.image;
}

QImage SceneAttachmentsModel::image(int row) const
{
    return row >= 0 && row < m_rows.size() ? imageOf(m_rows.at(row)) : QImage();
}

int SceneAttachmentsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SceneAttachmentsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SceneAttachmentsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (index.column()) {
    case SelectColumn:
        if (role == Qt::CheckStateRole)
            return m_links.at(index.row())->selected() ? Qt::Checked : Qt::Unchecked;
        return {};
    case ImageColumn:
        // The call to imageOf() also fills row.image, from which the pixmap below is made.
        if (role != Qt::DecorationRole || imageOf(row).isNull())
            return {};
        if (row.pixmap.isNull())
            row.pixmap = QPixmap::fromImage(row.image);
        return row.pixmap;
    case TitleColumn:
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row.title) : QVariant();
    case DescriptionColumn:
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row.description) : QVariant();
    default:
        return {};
    }
}

bool SceneAttachmentsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    if (index.column() == SelectColumn && role == Qt::CheckStateRole) {
        // Full check state ticks the link, and another value unticks it; the tick lives in the
        // link object and is not stored here.
        m_links.at(index.row())->setSelected(value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || (index.column() != TitleColumn && index.column() != DescriptionColumn) ||
        !m_editHandler)
        return false;
    const QString typed = value.toString();
    // The handler runs before the row changes, so a refused edit leaves the old text showing, and
    // work that needs the new row text has to wait until this call returns.
    if (!m_editHandler(index.row(), Column(index.column()), typed))
        return false;
    if (index.column() == TitleColumn)
        m_rows[index.row()].title = typed;
    else
        m_rows[index.row()].description = typed;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SceneAttachmentsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    if (index.column() == SelectColumn)
        flags |= Qt::ItemIsUserCheckable;
    if (m_editable && (index.column() == TitleColumn || index.column() == DescriptionColumn))
        flags |= Qt::ItemIsEditable;
    return flags | Qt::ItemIsDropEnabled;
}

QVariant SceneAttachmentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SelectColumn:
        return QString();
    case ImageColumn:
        return tr("Image");
    case TitleColumn:
        return tr("Title");
    case DescriptionColumn:
        return tr("Description");
    default:
        return {};
    }
}
