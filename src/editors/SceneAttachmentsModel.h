#pragma once

#include <QAbstractTableModel>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>

class EntityAttachment;
class Production;

// The attachments linked to a scene, or in linking mode the attachments offered for linking, one
// row per link. Every row is read from the store in one statement when the rows are set, and its
// thumbnail decoded once, when the row is first shown, so showing the table reads nothing. Titles and
// descriptions are edited in place through the edit handler; the check box of the first column ticks an
// offered link.
class SceneAttachmentsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { SelectColumn, ImageColumn, TitleColumn, DescriptionColumn, ColumnCount };
    // The edit of a row's title (TitleColumn) or description (DescriptionColumn); answers whether
    // it was stored.
    using EditHandler = std::function<bool(int row, Column column, const QString& typed)>;

    SceneAttachmentsModel(Production* production, QObject* parent = nullptr);

    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    void setEditable(bool editable) { m_editable = editable; }
    // Shows the links (the caller's holder list), reading each one's attachment.
    void setLinks(const QList<std::shared_ptr<EntityAttachment>>& links);
    const QList<std::shared_ptr<EntityAttachment>>& links() const { return m_links; }

    qint64 objectType(int row) const;
    QString title(int row) const;
    QString description(int row) const;
    QImage image(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The picture that stands for drawings.
    static QImage drawingIcon();

private:
    struct Row {
        qint64 objectType = 0;
        QString title;
        QString description;
        // The thumbnail's bytes, decoded into the image when the row is first shown.
        QByteArray thumbnail;
        mutable QImage image;
        mutable QPixmap pixmap;
    };

    static const QImage& imageOf(const Row& row);

    Production* m_production = nullptr;
    QList<std::shared_ptr<EntityAttachment>> m_links;
    QList<Row> m_rows;
    EditHandler m_editHandler;
    bool m_editable = true;
};
