#include "editors/SceneAttachmentsModel.h"

#include "Shared_Classes/Database_Classes/Attachment.h"
#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <QPixmap>

SceneAttachmentsModel::SceneAttachmentsModel(Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_production(production)
{
}

QImage SceneAttachmentsModel::drawingIcon()
{
    static const QImage icon(QStringLiteral(":/images/DrawingIcon.png"));
    return icon;
}

void SceneAttachmentsModel::setLinks(const QList<std::shared_ptr<EntityAttachment>>& links)
{
    beginResetModel();
    m_links = links;
    m_rows.clear();
    m_rows.reserve(links.size());
    for (const auto& link : links) {
        Row row;
        if (m_production) {
            Borrowing<Attachment> held(m_production, &ProductionCache::releaseAttachments);
            m_production->retainAttachment(held.records(), link->attachmentID());
            if (const std::shared_ptr<Attachment> attachment = held.first()) {
                row.objectType = attachment->objectType();
                row.title = attachment->title().value_or(QString());
                row.description = attachment->description().value_or(QString());
                if (row.objectType == 3)
                    row.image = drawingIcon();
                else if (const std::optional<QByteArray> thumbnail = attachment->getThumbnail())
                    row.image = QImage::fromData(*thumbnail);
            }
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

QImage SceneAttachmentsModel::image(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).image : QImage();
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
        if (role == Qt::DecorationRole && !row.image.isNull())
            return QPixmap::fromImage(row.image);
        return {};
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
        m_links.at(index.row())->setSelected(value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || (index.column() != TitleColumn && index.column() != DescriptionColumn) ||
        !m_editHandler)
        return false;
    const QString typed = value.toString();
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
